#pragma once
// The in-match HUD: the level title at the top, the bar that fills as the player earns
// the match's target points, the big centre text of the countdown, the settings button,
// and at the bottom what the player holds: the weapon's name and its ammunition, with
// the keys for a player at a keyboard. It keeps what the match shows on it, so a scene
// without a canvas (headless, tests) runs the same match; BuildView gives it its widgets.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UISprite.h"
#include "game/screens/GameUI.h"
#include "game/weapons/RuntimeSubscription.h"

namespace sb {

class Weapon;
class WeaponManager;

// A fill bar that eases towards its target: 5 % of the remaining gap every frame, never
// beyond full or empty. An instant target is where the bar stands from then on.
class FillTargetUI : public eng::Component {
 public:
  eng::Ref<eng::ui::UISprite> _sprite;
  float _target = 0;
  float _current = 0;

  void Fields(eng::FieldVisitor& v) override {
    v("_sprite", _sprite);
    v("_target", _target);
    v("_current", _current);
  }
  void Update() override;
  void SetTarget(float fillAmount, bool isInstant);
};

class InGameUI : public GameUI<InGameUI> {
 public:
  static constexpr const char* kSetting = "Setting";
  static constexpr const char* kMenu = "Menu";

  bool settingButtonShown = false;
  // Whether the points bar shows: only a match with a points target fills it (training
  // and the tutorial have none).
  bool pointsBarShown = false;
  std::string levelText;
  struct TimeText {
    std::string text;
    float seconds;
  };
  std::vector<TimeText> shownTimes;  // every big text since the HUD was last shown
  // What the player holds, as the HUD shows it: the weapon's name (empty: bare legs) and
  // the share of its ammunition left (the weapon's own OnAmmoChange).
  std::string heldWeapon;
  float ammoLeft = 0;

  eng::Ref<eng::ui::Label> txtShowTme;
  eng::Ref<eng::ui::TweenScale> _tweenScaleShowTime;
  eng::Ref<eng::ui::TweenPosition> _tweenPositionShowTime;
  eng::Ref<FillTargetUI> progressBar;
  eng::Ref<eng::ui::Label> lblCurrentLevel;
  eng::Ref<eng::ui::Button> btnSetting;
  eng::Ref<eng::ui::Label> lblWeapon, lblAmmo;
  eng::Ref<eng::ui::UISprite> sprAmmo;
  eng::Ref<eng::Object> weaponPanel, keyHints, pointsBar;
  eng::Ref<eng::ui::Label> lblKeys;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void SShow() override;
  void HHide() override;
  void SetTextLevel(const std::string& text);
  // A big text that scales and moves for `seconds`.
  void ShowTime(const std::string& text, float seconds);
  void ShowButtonSetting(bool show) { settingButtonShown = show; }
  void ShowPointsBar(bool show) { pointsBarShown = show; }
  void UpdateProgressBar(float progress, bool isInstant);
  // The settings in their in-match form: the game pauses under them.
  void ClickSetting();
  // Ends the match and goes back to the menu.
  void ClickMenu();

  // The HUD's widgets under `canvasRoot` (an object with a Canvas).
  void BuildView(eng::Object* canvasRoot);

 private:
  void FollowHand();
  void ShowAmmo(Weapon* weapon);
  void ShowHeld();
  RuntimeSubscription progressLink_, weaponLink_, ammoLink_;
  RuntimeSubscription pauseLink_;
  bool keysNamePause_ = false;  // what the key line says now
  eng::Ref<eng::Component> watchedHand_;
  eng::Ref<eng::Component> watchedWeapon_;
};

}  // namespace sb
