#pragma once
// The main menu: Play, the settings, and the screens around the matches (shop, missions,
// achievements, training, season pass), the player's coins and gems, the level, and the
// keys that reach it all.
//
// The buttons come on when the match controller has finished starting (ShowButton) and
// go off from the moment one of them starts something (HideButton): a second press on
// the way out reaches nothing until the menu comes back. Buttons of screens that the game
// does not have yet say so on screen and in the log, and do nothing else.
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Label.h"
#include "game/screens/GameUI.h"
#include "game/weapons/RuntimeSubscription.h"

namespace sb {

class MenuUI : public GameUI<MenuUI> {
 public:
  static constexpr int kShowButtonGroup = 11, kHideButtonGroup = 12;
  // The action names, for the keys and the command line.
  static constexpr const char* kPlay = "Play";
  static constexpr const char* kSettings = "Settings";
  static constexpr const char* kShop = "Shop";
  static constexpr const char* kMissions = "Missions";
  static constexpr const char* kAchievements = "Achievements";
  static constexpr const char* kTraining = "Training";
  static constexpr const char* kSeasonPass = "SeasonPass";
  static constexpr const char* kPrivacy = "Privacy";
  static constexpr const char* kOnlineBonus = "OnlineBonus";
  // The coin-and-gem display's two counters, reached with the menu's keys.
  static constexpr const char* kCoins = "Coins";
  static constexpr const char* kGems = "Gems";

  eng::Ref<TweenManager> _tweenManagerShowButton, _tweenManagerHideButton;
  eng::Ref<eng::Object> notifyMission, notifyAchievement, lockBattlePass, gdprButton;
  eng::Ref<eng::ui::Label> lblLevel;
  // What takes the pointer off the buttons while they are away.
  eng::Ref<eng::ui::AlphaGroup> buttonsGroup;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void SShow() override;
  void HHide() override;
  void ShowButton();
  // Every way home from a match or from training: the match and the training, if one
  // runs, end (nothing of them runs on behind the menu), then the menu comes back with
  // its buttons.
  static void ReturnFromMatch(eng::Scene& scene);
  void HideButton();
  bool ButtonsShown() const { return buttonsShown_; }

  void ClickPlay();
  void ClickSetting();
  void ClickShop();
  void ClickMission();
  void ClickAchievement();
  void ClickTraining();
  void ClickBattlePass();
  void ClickOnlineBonus();
  void OnCornfirmAds();

  void BuildView(eng::Object* canvasRoot);

 private:
  // The menu's buttons answer only while they are out, and once per 0.5 s.
  bool Accept();
  void SetButtonsReachable(bool reachable);
  bool buttonsShown_ = false;
  bool achievementDotOn_ = false, missionDotOn_ = false;
  RuntimeSubscription missionDot_, achievementDot_;
};

}  // namespace sb
