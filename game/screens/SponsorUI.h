#pragma once
// The sponsor screen: the local stand-in for a rewarded video, labelled as a sponsor
// break. It covers the game for `duration` seconds of real time with a bar running down;
// at the end the reward is earned, and the close button ends it early without one. It
// reports to the scene's AdsBridge as a network would (reward received, hidden); the
// bridge calls the caller back from the frame loop.
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISprite.h"
#include "game/screens/GameUI.h"
#include "game/services/AdsBridge.h"

namespace sb {

class SponsorUI : public GameUI<SponsorUI> {
 public:
  static constexpr const char* kClose = "Close";

  float duration = 3;

  eng::Ref<eng::ui::UISprite> sprFill;
  eng::Ref<eng::ui::Label> lblCount;
  eng::Ref<eng::ui::Button> btnClose;

  void Fields(eng::FieldVisitor& v) override {
    GameUI<SponsorUI>::Fields(v);
    v("duration", duration);
  }
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;

  // Starts a break; false while one is already on.
  bool Present();
  void ClickClose();
  float TimeLeft() const;

  void BuildView(eng::Object* canvasRoot);

 private:
  float started_ = 0;
  void Finish(bool earned);
};

}  // namespace sb
