#pragma once
// The "Menu" scene: the menus and the arena together, as the game has it. The match
// controller with the real creature template, the enemy and weapon lists, the settings,
// the sound, and every screen: main menu, settings, HUD, loadout, revival, results,
// loading cover, coin-and-gem display, shop, weapon panel, season pass. One builder for the game, the quick match, the
// autoplay, the bench and the tests; the options are where they differ.
#include <functional>
#include <string>

#include "engine/core/Scene.h"

namespace sb {

class GameController;
class MenuUI;
class SettingUI;
class InGameUI;
class ChooseWeaponPregameUI;
class RevivalUI_Rewarded;
class RevivalUI_RewardedInterstitial;
class EndgameUI;
class SponsorUI;
class DailyRewardUI;
class DailyMissionUI;
class AchievementUI;
class OnlineBonusUI;
class LoadUIAsync;
class EnemySpawnManager;
class GameSettings;
class SoundAndMusicController;
class InputController;
class ShopUI;
class PanelWeaponUI;
class BattlePassUI;
class BattlePassUpgradeUI;
class TutorialUI;
class TutorialSkipUI;
class TutorialCompleteUI;

struct MenuSceneOptions {
  // The screens' widgets on canvases: what a window or a screenshot shows. Without them
  // the screens still run the match through their operations (headless, tests).
  bool view = true;
  // The match's camera rig.
  bool cameraRig = true;
  // The player's input controller and the on-screen controls (needs the view).
  bool controls = true;
  // The sponsor screen: the local stand-in for a rewarded video. Without it there is no
  // video to watch, so a revival offer runs out.
  bool sponsor = true;
  // The daily reward offered at the start (a quick match goes straight to the fight).
  bool dailyReward = true;
  // The results screen's second button: its caption, and what it does instead of going
  // back to the menu (empty: the menu).
  std::string homeCaption = "Menu";
  std::function<void()> onQuit;
  // Adds objects just before the match controller is made (a bot that must act before
  // it in every step).
  std::function<void(eng::Scene&)> beforeMatch;
};

struct MenuScene {
  static constexpr const char* kName = "Menu";

  GameController* game = nullptr;
  MenuUI* menu = nullptr;
  SettingUI* settings = nullptr;
  ShopUI* shop = nullptr;
  PanelWeaponUI* weaponPanel = nullptr;
  BattlePassUI* seasonPass = nullptr;
  BattlePassUpgradeUI* seasonPassUpgrade = nullptr;
  InGameUI* hud = nullptr;
  ChooseWeaponPregameUI* loadout = nullptr;
  RevivalUI_Rewarded* revival = nullptr;
  RevivalUI_RewardedInterstitial* revivalAuto = nullptr;
  EndgameUI* results = nullptr;
  // The first run's lesson shows itself on these; the lesson is added by the caller.
  TutorialUI* tutorial = nullptr;
  TutorialSkipUI* tutorialSkip = nullptr;
  TutorialCompleteUI* tutorialComplete = nullptr;
  SponsorUI* sponsor = nullptr;  // none without the option
  DailyRewardUI* dailyReward = nullptr;
  DailyMissionUI* dailyMissions = nullptr;
  AchievementUI* achievements = nullptr;
  OnlineBonusUI* onlineBonus = nullptr;
  LoadUIAsync* cover = nullptr;
  EnemySpawnManager* enemies = nullptr;
  GameSettings* gameSettings = nullptr;
  SoundAndMusicController* sound = nullptr;
  InputController* input = nullptr;  // none without the controls
  // Why the match cannot run (no creature template); empty when it can.
  std::string error;

  static MenuScene Build(eng::Scene& scene, const MenuSceneOptions& options = {});
  // The assets the scene reads, one step each: what the loading screen's bar counts.
  static std::vector<std::function<void()>> Preparation();
};

}  // namespace sb
