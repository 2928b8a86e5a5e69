/*
 * Puts everything the menu and a match need into one scene and hands back pointers to the main
 * parts. Build makes the components first, then, when a view is wanted, their widgets on canvases
 * stacked by sort order, and last the match itself. Without a view the same components exist and
 * can be driven by calls, which is how the autoplay uses them. Preparation is separate: it returns
 * the loading work as small steps for the caller to run one at a time.
 */
#include "game/match/MenuScene.h"

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/arena/ArenaDressing.h"
#include "game/arena/DecalManager.h"
#include "game/arena/EnemySpawnManager.h"
#include "game/control/InputController.h"
#include "game/creature/SpiderController.h"
#include "game/match/GameController.h"
#include "game/match/MatchControls.h"
#include "game/screens/AchievementUI.h"
#include "game/screens/App.h"
#include "game/screens/BattlePassUI.h"
#include "game/screens/ButtonOnlineRewardUI.h"
#include "game/screens/ButtonCoinAndGemUI.h"
#include "game/screens/ChooseWeaponPregameUI.h"
#include "game/screens/ComingSoonUI.h"
#include "game/screens/ControlsLayout.h"
#include "game/screens/DailyMissionUI.h"
#include "game/screens/DailyRewardUI.h"
#include "game/screens/EndgameUI.h"
#include "game/screens/GameSettings.h"
#include "game/screens/InGameUI.h"
#include "game/screens/LoadUIAsync.h"
#include "game/screens/MenuUI.h"
#include "game/screens/PanelWeaponUI.h"
#include "game/screens/OnlineBonusUI.h"
#include "game/screens/RevivalUI_Rewarded.h"
#include "game/screens/SaveNoticeUI.h"
#include "game/screens/SettingUI.h"
#include "game/screens/ShopUI.h"
#include "game/screens/SoundAndMusicController.h"
#include "game/screens/SponsorUI.h"
#include "game/screens/TutorialUI.h"
#include "game/services/HalvaneBridge.h"
#include "game/weapons/WeaponSpawnedManager.h"

namespace sb {

namespace {

// Each canvas lays out against a height of 720. The sort orders used below run from 0 for the
// arena's controls to 30 for the save notice, the higher lying over the lower.
eng::Object* CanvasRoot(eng::Scene& s, const char* name, int sortOrder) {
  eng::Object* o = s.CreateObject(name);
  auto* c = o->AddComponent<eng::ui::Canvas>();
  c->referenceHeight = 720;
  c->sortOrder = sortOrder;
  return o;
}

// Gives each component an object of its own, named for it, and returns the component.
template <class T>
T* Make(eng::Scene& s, const char* name) {
  return s.CreateObject(name)->AddComponent<T>();
}

}  // namespace

// The daily reward, the sponsor, the touch input and the camera rig are made only when the options
// ask for them, so callers must test those pointers. A failure to build the match is told in error
// and not thrown, so error must be read before game is used.
MenuScene MenuScene::Build(eng::Scene& s, const MenuSceneOptions& o) {
  MenuScene m;
  // The services first: the screens below ask them for the stored settings.
  m.gameSettings = Make<GameSettings>(s, "Settings");
  m.sound = Make<SoundAndMusicController>(s, "Sound");
  Make<App>(s, "App");
  Make<HalvaneBridge>(s, "Bridge");
  m.menu = Make<MenuUI>(s, "Menu");
  // Left out when not asked for; the view code below tests the pointer for that reason.
  if (o.dailyReward) m.dailyReward = Make<DailyRewardUI>(s, "Daily Reward");
  m.dailyMissions = Make<DailyMissionUI>(s, "Daily Missions");
  m.achievements = Make<AchievementUI>(s, "Achievements");
  m.onlineBonus = Make<OnlineBonusUI>(s, "Online Bonus");
  Make<ButtonOnlineRewardUI>(s, "Online Bonus Button");
  m.cover = Make<LoadUIAsync>(s, "Loading");
  m.hud = Make<InGameUI>(s, "HUD");
  m.loadout = Make<ChooseWeaponPregameUI>(s, "Loadout");
  m.revival = Make<RevivalUI_Rewarded>(s, "Revival");
  m.revivalAuto = Make<RevivalUI_RewardedInterstitial>(s, "Revival Auto");
  m.results = Make<EndgameUI>(s, "Results");
  m.tutorial = Make<TutorialUI>(s, "Tutorial Prompts");
  m.tutorialSkip = Make<TutorialSkipUI>(s, "Tutorial Skip");
  m.tutorialComplete = Make<TutorialCompleteUI>(s, "Tutorial Complete");
  m.results->onQuit = o.onQuit;
  if (o.sponsor) m.sponsor = Make<SponsorUI>(s, "Sponsor");
  m.settings = Make<SettingUI>(s, "Setting UI");
  m.shop = Make<ShopUI>(s, "Shop");
  m.weaponPanel = Make<PanelWeaponUI>(s, "Weapon Panel");
  m.seasonPass = Make<BattlePassUI>(s, "Season Pass");
  m.seasonPassUpgrade = Make<BattlePassUpgradeUI>(s, "Season Pass Upgrade");
  auto* wallet = Make<ButtonCoinAndGemUI>(s, "Coin And Gem");
  auto* notice = Make<ComingSoonUI>(s, "Coming Soon");
  // What the player must know about the save: a damaged one put aside, progress not saved.
  auto* saveNotice = Make<SaveNoticeUI>(s, "Save Notice");
  m.enemies = Make<EnemySpawnManager>(s, "Enemies");
  Make<WeaponSpawnedManager>(s, "Weapons");
  // On screen the arena is dressed as its style says (backgrounds, weather, the decals'
  // container); without a view only the decals' bookkeeping is wanted.
  if (o.view) ArenaDressing(s);
  else Make<DecalManager>(s, "Decals");

  // Without a rig the default camera hooks of MatchControls find no controller and do nothing, so
  // a match can run with no camera.
  if (o.cameraRig) MatchControls::BuildCameraRig(s);
  if (o.view) {
    // The arena's controls and the HUD under the menus; the modal screens over them; the
    // sponsor and the loading cover over everything.
    eng::Object* play = CanvasRoot(s, "Play Canvas", 0);
    if (o.controls) m.input = ControlsLayout::Build(play);
    m.hud->BuildView(play);
    m.tutorial->BuildView(play);
    eng::Object* menus = CanvasRoot(s, "Menu Canvas", 5);
    m.menu->BuildView(menus);
    wallet->BuildView(menus);
    // The menu's coin and gem entries are bound to the wallet's own widgets, so the wallet's view
    // has to be built before these two lines.
    m.menu->Bind(MenuUI::kCoins, wallet->FindAction(ButtonCoinAndGemUI::kCoin)->widget.get(), false);
    m.menu->Bind(MenuUI::kGems, wallet->FindAction(ButtonCoinAndGemUI::kGem)->widget.get(), false);
    eng::Object* screens = CanvasRoot(s, "Screens Canvas", 10);
    m.loadout->BuildView(screens);
    m.revival->BuildView(screens);
    m.results->BuildView(screens, o.homeCaption.c_str());
    m.tutorialSkip->BuildView(screens);
    m.tutorialComplete->BuildView(screens);
    m.settings->BuildView(screens);
    m.shop->BuildView(screens);
    m.seasonPass->BuildView(screens);
    m.dailyMissions->BuildView(screens);
    m.achievements->BuildView(screens);
    m.onlineBonus->BuildView(screens);
    if (m.dailyReward) m.dailyReward->BuildView(screens);
    // What the shop and the season pass open, over them.
    eng::Object* popups = CanvasRoot(s, "Popups Canvas", 12);
    m.weaponPanel->BuildView(popups);
    m.seasonPassUpgrade->BuildView(popups);
    eng::Object* top = CanvasRoot(s, "Cover Canvas", 20);
    if (m.sponsor) m.sponsor->BuildView(top);
    notice->BuildView(top);
    m.cover->BuildView(top);
    // Has a canvas of its own above the loading cover, so the notice can be seen even while the
    // cover is up.
    saveNotice->BuildView(CanvasRoot(s, "Save Notice Canvas", 30));
  }

  // The last chance to add to the scene before the match exists: the screens and the enemy and
  // weapon managers are all there by now. The autoplay makes its bot here.
  if (o.beforeMatch) o.beforeMatch(s);
  std::string noCreature;
  m.game = GameController::Build(s, &noCreature);
  // The builder reports through the string; text in it means that the match has no creature to
  // play with. The rest of the struct is still returned.
  if (!noCreature.empty()) {
    m.error = "no creature: " + noCreature;
    eng::Log::Error("menu scene: " + m.error);
  }
  return m;
}

// Runs none of the steps itself. The asset lists are read now, though, so the caller knows the
// number of steps before the first one and can size its progress by it.
std::vector<std::function<void()>> MenuScene::Preparation() {
  std::vector<std::function<void()>> steps;
  // Two templates a step keeps the bar moving without making the load long.
  auto templates = [&steps](const std::string& list) {
    std::vector<std::string> paths = eng::Assets::List(list);
    // The upper end is cut to the list's length, so an odd list ends in a step of one: five paths
    // give steps of 2, 2 and 1.
    for (size_t i = 0; i < paths.size(); i += 2) {
      std::vector<std::string> pair(paths.begin() + static_cast<long>(i),
                                    paths.begin() + static_cast<long>(std::min(i + 2, paths.size())));
      // Captured by value, because the step runs after this function and its lists are gone.
      steps.push_back([pair] {
        for (const std::string& p : pair) {
          // Caught for each template, so that one which fails to load is logged and its partner is
          // still loaded.
          try {
            eng::Assets::LoadTemplate(p);
          } catch (const eng::AssetError& e) {
            eng::Log::Error(std::string("loading: ") + e.what());
          }
        }
      });
    }
  };
  templates("Weapon");
  templates("Map");
  steps.push_back([] {
    try {
      eng::Assets::LoadDataList("MapStyle");
      eng::Assets::LoadDataList("CurveData");
      eng::Assets::LoadDataList("OutfitData");
      eng::Assets::LoadDataList("BattlePassData");
    } catch (const eng::AssetError& e) {
      eng::Log::Error(std::string("loading: ") + e.what());
    }
  });
  // The creature every match needs has a step to itself, with its own catch, so a failure here
  // does not stop the steps after it.
  steps.push_back([] {
    try {
      eng::Assets::LoadTemplate(SpiderController::kTemplate);
    } catch (const eng::AssetError& e) {
      eng::Log::Error(std::string("loading: ") + e.what());
    }
  });
  // The sounds the menu and the first match make at once.
  steps.push_back([] {
    for (const char* clip : {"click", "music_menu", "music_match"}) eng::Audio::Clip(clip);
  });
  // Each template list gives half its length, rounded up, and three fixed steps follow: 7 weapons
  // and 4 maps make 4 + 2 + 3 = 9.
  return steps;
}

}  // namespace sb
