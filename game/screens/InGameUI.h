#pragma once
// The in-match HUD: the level title at the top, the bar that fills as the player earns
// the match's target points, the big centre text of the countdown and a settings button.
// It keeps what the match shows on it, so a scene without a canvas (headless, tests) runs
// the same match; BuildView gives it its widgets on a canvas.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UISprite.h"
#include "game/shared/Singleton.h"
#include "game/weapons/RuntimeSubscription.h"

namespace sb {

// A fill bar that eases towards its target: 5 % of the remaining gap every frame.
class FillTargetUI : public eng::Component {
 public:
  eng::Ref<eng::ui::UISprite> _sprite;
  float _target = 0;
  float _current = 0;

  void Update() override;
  void SetTarget(float fillAmount, bool isInstant);
};

class InGameUI : public Singleton<InGameUI> {
 public:
  bool isShow = false;
  bool settingButtonShown = false;
  std::string levelText;
  struct TimeText {
    std::string text;
    float seconds;
  };
  std::vector<TimeText> shownTimes;  // every big text since the HUD was last shown

  // The widgets, when the HUD has a view.
  eng::Ref<eng::Object> view;
  eng::Ref<eng::ui::Label> txtShowTme;
  eng::Ref<eng::ui::TweenScale> _tweenScaleShowTime;
  eng::Ref<eng::ui::TweenPosition> _tweenPositionShowTime;
  eng::Ref<FillTargetUI> progressBar;
  eng::Ref<eng::ui::Label> lblCurrentLevel;
  eng::Ref<eng::ui::Button> btnSetting;

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void SShow();
  void HHide() { isShow = false; }
  void SetTextLevel(const std::string& text);
  // A big text that scales and moves for `seconds`.
  void ShowTime(const std::string& text, float seconds);
  void ShowButtonSetting(bool show) { settingButtonShown = show; }
  void UpdateProgressBar(float progress, bool isInstant);
  // The settings screen comes later; until then the button pauses and resumes the game.
  void ClickSetting();

  // The HUD's widgets under `canvasRoot` (an object with a Canvas).
  void BuildView(eng::Object* canvasRoot);

 private:
  RuntimeSubscription progressLink_, settingLink_;
  eng::Ref<eng::ui::Label> pausedLabel_;
};

}  // namespace sb
