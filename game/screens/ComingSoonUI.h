#pragma once
// What a button of a screen still to come says when pressed: a short notice on screen,
// "The shop is coming soon", and a line in the log. Nothing else happens.
#include <string>

#include "engine/ui/Label.h"
#include "game/screens/GameUI.h"

namespace sb {

class ComingSoonUI : public GameUI<ComingSoonUI> {
 public:
  static constexpr float kShownSeconds = 2.8f;  // real time

  eng::Ref<eng::ui::Label> lblTitle, lblText;
  eng::Ref<eng::ui::UISprite> sprIcon;
  std::string lastNotice;  // what was said last
  int notices = 0;

  // Says that `what` ("The shop", "Missions") is coming soon, on the scene's notice
  // when there is one, and in the log in any case.
  void Awake() override;
  static void Tell(eng::Scene& scene, const std::string& what, bool plural = false, const std::string& icon = {});
  void Show(const std::string& what, bool plural, const std::string& icon = {});
  void BuildView(eng::Object* canvasRoot);

 private:
  eng::Sequence HideLater();
  int hideId_ = 0;
};

}  // namespace sb
