#pragma once
// The loading screen: a bar and a label over the whole screen. In the "Loading" scene it
// loads the menu with the load's real progress; in the menu scene it covers the scene
// while a match is made or taken down (FakeShow), with a bar that fills in about the
// time given, in real time, whatever the game's speed.
#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/UISprite.h"
#include "game/screens/GameUI.h"

namespace sb {

class LoadUIAsync : public GameUI<LoadUIAsync> {
 public:
  static constexpr float kStep = 0.02f;       // the bar moves every 0.02 s of real time
  static constexpr float kLeadIn = 0.2f;      // real time before the bar starts

  float delayLoadMenu = 1;  // seconds before the menu starts loading
  // The scene this screen loads when it starts ("Menu" in the "Loading" scene); empty:
  // none, it is a cover.
  std::string loadOnStart;
  eng::Ref<eng::ui::UISprite> sprProgress;
  eng::Ref<eng::ui::Label> lblText;
  float progress = 0;  // what the bar shows

  void Fields(eng::FieldVisitor& v) override;
  void Start() override;

  // Shows the cover with a bar that fills in about `time` seconds, then hides it. A time
  // of 0 or less shows it full and hides it at once.
  void FakeShow(float time);
  void LoadMenu();
  void LoadGameplay();

  void BuildView(eng::Object* canvasRoot);

 private:
  void SetProgress(float p);
  eng::Sequence FakeLoading(float time);
  eng::Sequence Loading(std::string scene);
  int running_ = 0;
};

}  // namespace sb
