// The front door on the real menu scene: the main menu's buttons and what they start,
// the keys that reach them, the settings in their two forms, going home from a match,
// the HUD's weapon and the on-screen controls that come with touch steering.
#include "match/MatchFixture.h"

#include <algorithm>
#include <functional>
#include <set>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIInput.h"
#include "game/arena/Map.h"
#include "game/economy/SaveKeys.h"
#include "game/modes/TrainingModeController.h"
#include "game/screens/ComingSoonUI.h"
#include "game/screens/DailyMissionUI.h"
#include "game/screens/ControlsLayout.h"
#include "game/screens/EndgameUI.h"
#include "game/screens/MenuUI.h"
#include "game/screens/ScreenNavigator.h"
#include "game/screens/SettingUI.h"
#include "game/screens/SoundAndMusicController.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponManager.h"

namespace match_test {
namespace {

namespace Input = eng::Input;
// SDL's scancodes.
constexpr int kReturn = 40, kEscape = 41, kRight = 79, kLeft = 80, kDown = 81;

class MenuFlow : public MatchTest {
 protected:
  sb::MenuSceneOptions MenuOptions() const override {
    sb::MenuSceneOptions o = MatchTest::MenuOptions();
    o.view = true;  // the widgets the keys move between
    return o;
  }
  void SetUp() override {
    eng::ui::Canvas::SetScreenSize(1280, 720);
    Input::Reset();
    MatchTest::SetUp();
    training = sb::TrainingModeController::Build(*scene);
    Frames(2);
    ASSERT_TRUE(menu.menu->ButtonsShown()) << "the buttons come out once the match controller has started";
  }
  void TearDown() override {
    Input::Reset();
    MatchTest::TearDown();
  }
  // One frame with the key pressed at its start, one with it let go.
  void Tap(int key) {
    Input::BeginFrame();
    Input::KeyDown(key);
    Frames(1);
    Input::BeginFrame();
    Input::KeyUp(key);
    Frames(1);
  }
  std::string Focused() {
    sb::ScreenBase* top = sb::ScreenNavigator::Of(*scene).Top();
    sb::ScreenBase::Action* a = top ? top->Focused() : nullptr;
    return a ? top->ScreenName() + "/" + a->name : "";
  }
  int Plays() const {
    auto e = Events();
    return static_cast<int>(std::count_if(e.begin(), e.end(), [](const std::string& s) { return s.rfind("play_", 0) == 0; }));
  }
  sb::ComingSoonUI* Notice() const { return sb::ComingSoonUI::gInstance(); }
  sb::TrainingModeController* training = nullptr;
};

TEST_F(MenuFlow, FromTheFirstPressThePlayButtonsAreOutOfReachUntilTheMenuComesBack) {
  ASSERT_TRUE(menu.menu->Press(sb::MenuUI::kPlay));
  RealSeconds(0.6);  // past the click guard, while the match is being made
  EXPECT_FALSE(menu.menu->Press(sb::MenuUI::kTraining));
  EXPECT_FALSE(menu.menu->Press(sb::MenuUI::kPlay));
  menu.menu->ClickPlay();  // even called directly
  EXPECT_FALSE(training->Running()) << "Training was not reached";
  ASSERT_TRUE(RunUntil([&] { return loadout->IsShow; }, 10));
  RealSeconds(2);
  EXPECT_EQ(Plays(), 1) << "one match";

  // Back from the match: the buttons answer again.
  loadout->ClickFight();
  RealSeconds(3.1);
  game->DestroyOld();
  hud->HHide();
  menu.menu->SShow();
  menu.menu->ShowButton();
  EXPECT_TRUE(menu.menu->Press(sb::MenuUI::kTraining));
  EXPECT_TRUE(training->Running());
}

TEST_F(MenuFlow, TheButtonsOfScreensStillToComeSaySoAndDoNothingElse) {
  struct Case {
    const char* what;
    std::function<void()> press;
    const char* notice;
  };
  // The privacy form's button is out only where a consent regime applies: it is pressed
  // through its operation.
  const Case cases[] = {{"privacy", [&] { menu.menu->OnCornfirmAds(); }, "The privacy form is coming soon"}};
  int n = 0;
  for (const Case& c : cases) {
    c.press();
    EXPECT_EQ(Notice()->lastNotice, c.notice) << c.what;
    EXPECT_EQ(Notice()->notices, ++n);
    EXPECT_TRUE(Notice()->IsShow);
    EXPECT_TRUE(menu.menu->IsShow);
    EXPECT_TRUE(menu.menu->ButtonsShown());
    EXPECT_FALSE(game->player) << "no match began";
    RealSeconds(0.6);
  }
  RealSeconds(sb::ComingSoonUI::kShownSeconds);
  EXPECT_FALSE(Notice()->IsShow) << "the notice goes by itself";
  EXPECT_EQ(Plays(), 0);
}

TEST_F(MenuFlow, TheKeysMoveTheFocusPressWhatItIsOnAndOpenAndCloseTheSettings) {
  EXPECT_EQ(Focused(), "MenuUI/Play");
  Tap(kDown);
  EXPECT_EQ(Focused(), "MenuUI/Achievements") << "the tile under Play";
  Tap(kLeft);
  EXPECT_EQ(Focused(), "MenuUI/Missions");
  Tap(kReturn);
  ASSERT_TRUE(menu.dailyMissions->IsShow) << "Enter opens the daily missions";
  RealSeconds(0.6);
  Tap(kEscape);
  EXPECT_FALSE(menu.dailyMissions->IsShow) << "Esc takes their way back";
  // A key let go within the frame it went down in still moves the focus.
  Input::BeginFrame();
  Input::KeyDown(kRight);
  Input::KeyUp(kRight);
  Frames(1);
  EXPECT_EQ(Focused(), "MenuUI/Achievements");
  Tap(kLeft);

  // Esc at the menu opens the settings; the keys are theirs while they are up.
  RealSeconds(0.6);
  Tap(kEscape);
  ASSERT_TRUE(menu.settings->IsShow);
  EXPECT_FALSE(menu.settings->showFromIngame);
  EXPECT_EQ(Focused(), "SettingUI/Sound");
  Tap(kDown);
  EXPECT_EQ(Focused(), "SettingUI/Music");
  Tap(kRight);
  EXPECT_FLOAT_EQ(save->Store().GetFloat(sb::SaveKeys::Music), 0.6f) << "right on a slider moves it a tenth";
  EXPECT_FLOAT_EQ(menu.settings->sliderMusic->value, 0.6f);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1) << "the settings from the menu leave the clock alone";
  RealSeconds(0.6);
  Tap(kEscape);
  EXPECT_FALSE(menu.settings->IsShow);
  EXPECT_EQ(Focused(), "MenuUI/Missions") << "back where it was";
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);

  // Every button of the menu and of the settings can be reached by moving the focus.
  menu.menu->Press(sb::MenuUI::kSettings);
  for (sb::ScreenBase* screen : {static_cast<sb::ScreenBase*>(menu.menu), static_cast<sb::ScreenBase*>(menu.settings)}) {
    std::set<std::string> reached{screen->Focused()->name};
    std::vector<std::string> todo{screen->Focused()->name};
    while (!todo.empty()) {
      std::string from = todo.back();
      todo.pop_back();
      for (eng::Vec2 dir : {eng::Vec2{1, 0}, eng::Vec2{-1, 0}, eng::Vec2{0, 1}, eng::Vec2{0, -1}}) {
        screen->Focus(from);
        if (screen->MoveFocus(dir) && reached.insert(screen->Focused()->name).second) todo.push_back(screen->Focused()->name);
      }
    }
    for (const sb::ScreenBase::Action& a : screen->actions())
      if (a.focusable && screen->Reachable(a)) {
        EXPECT_TRUE(reached.count(a.name)) << screen->ScreenName() << "/" << a.name << " cannot be reached with the keys";
      }
    EXPECT_GE(reached.size(), 7u);
  }
}

TEST_F(MenuFlow, InAMatchTheSettingsPauseAndHomeEndsTheMatchAndRunsTheClockAgain) {
  StartFight();
  ASSERT_TRUE(hud->settingButtonShown);
  EXPECT_TRUE(hud->pointsBar->activeSelf()) << "a match fills its points bar";
  Tap(kEscape);  // no screen up: the HUD opens the settings
  ASSERT_TRUE(menu.settings->IsShow);
  EXPECT_TRUE(menu.settings->showFromIngame);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0);
  // Resume: the game runs again.
  RealSeconds(0.6);
  Tap(kEscape);
  EXPECT_FALSE(menu.settings->IsShow);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);

  RealSeconds(0.6);
  hud->ClickSetting();
  ASSERT_TRUE(menu.settings->IsShow);
  // Down the rows to Resume, one row a press; Home is beside it, to the left.
  std::vector<std::string> rows;
  for (int i = 0; i < 7; ++i) {
    Tap(kDown);
    rows.push_back(Focused());
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"SettingUI/Music", "SettingUI/GraphicsPrev", "SettingUI/DamageNumbers",
                                            "SettingUI/Vibration", "SettingUI/TouchControls", "SettingUI/Close",
                                            "SettingUI/Close"}));
  Tap(kLeft);
  EXPECT_EQ(Focused(), "SettingUI/Home");
  game->FreezeAllEnemy(30);  // something of the match that would still be pending
  ASSERT_TRUE(menu.settings->Press(sb::SettingUI::kHome));
  RealSeconds(1);
  EXPECT_FALSE(game->player) << "the match ended";
  EXPECT_FALSE(game->currentPlayingMap);
  EXPECT_TRUE(AliveEnemies().empty());
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
  EXPECT_FALSE(hud->IsShow);
  EXPECT_TRUE(menu.menu->IsShow);
  EXPECT_TRUE(menu.menu->ButtonsShown());
  EXPECT_TRUE(menu.sound->menuMusic->IsPlaying());
  EXPECT_FALSE(menu.sound->inGameMusic->IsPlaying());
  // Nothing of it carries on behind the menu.
  RealSeconds(8);
  EXPECT_FALSE(game->player);
  EXPECT_TRUE(AliveEnemies().empty());
  EXPECT_FALSE(hud->IsShow);
  // And the next match starts as the first did.
  ASSERT_TRUE(menu.menu->Press(sb::MenuUI::kPlay));
  EXPECT_TRUE(RunUntil([&] { return loadout->IsShow; }, 10));
}

TEST_F(MenuFlow, TheHudsMenuButtonEndsTheMatchToo) {
  StartFight();
  RealSeconds(2);
  menu.gameSettings->SlowTime();
  hud->ClickMenu();
  EXPECT_FALSE(game->player);
  EXPECT_FALSE(game->currentPlayingMap);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
  EXPECT_TRUE(menu.menu->IsShow);
  RealSeconds(5);
  EXPECT_TRUE(AliveEnemies().empty());
}

TEST_F(MenuFlow, TheResultsHomeLeadsBackToTheMenuAndPlayStartsAFreshMatch) {
  StartFight();
  Kill(game->player.get(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return revival->IsShow; }, 2));
  revival->ClickNoThanks();
  ASSERT_TRUE(RunUntil([&] { return results->IsShow; }, 3));
  ASSERT_TRUE(RunUntil([&] { return results->ButtonsShown(); }, 4)) << "the buttons come after the count-up";
  ASSERT_TRUE(results->Press(sb::EndgameUI::kHome));
  EXPECT_FALSE(results->IsShow);
  EXPECT_FALSE(game->player);
  EXPECT_FALSE(game->currentPlayingMap);
  EXPECT_FALSE(hud->IsShow);
  EXPECT_TRUE(menu.menu->IsShow);
  EXPECT_TRUE(menu.menu->ButtonsShown());
  EXPECT_TRUE(menu.sound->menuMusic->IsPlaying());
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
  RealSeconds(5);
  EXPECT_TRUE(AliveEnemies().empty()) << "nothing of the match runs on behind the menu";
  ASSERT_TRUE(menu.menu->Press(sb::MenuUI::kPlay));
  EXPECT_TRUE(RunUntil([&] { return loadout->IsShow; }, 10));
  EXPECT_EQ(Plays(), 2);
}

TEST_F(MenuFlow, TheHudNamesTheHeldWeaponAndFollowsItsAmmunition) {
  StartFight();
  sb::Weapon* held = game->EquippingWeapon();
  ASSERT_TRUE(held);
  Frames(1);
  EXPECT_EQ(hud->heldWeapon, held->WeaponIdentifier.weaponName);
  EXPECT_EQ(hud->lblWeapon->text, held->WeaponIdentifier.weaponName);
  EXPECT_FLOAT_EQ(hud->ammoLeft, 1);
  const int max = held->MAXAmmo();
  ASSERT_GT(max, 1);
  held->SetCurrentAmmo(static_cast<float>(max / 2));
  EXPECT_NEAR(hud->ammoLeft, static_cast<float>(max / 2) / static_cast<float>(max), 1e-5f);
  EXPECT_EQ(hud->lblAmmo->text, std::to_string(max / 2) + " / " + std::to_string(max));
  EXPECT_NEAR(hud->sprAmmo->fillAmount, hud->ammoLeft, 1e-5f);
  // Thrown away: bare legs.
  game->player->weaponManager->ThrowWeapon();
  Frames(2);
  EXPECT_EQ(hud->heldWeapon, "");
  EXPECT_EQ(hud->lblWeapon->text, "Bare legs");
}

TEST_F(MenuFlow, TheStickAndButtonsAreSeenWhileTouchSteersAndTheKeysAreNamedOtherwise) {
  StartFight();
  sb::OnScreenControls* controls = sb::OnScreenControls::gInstance();
  ASSERT_TRUE(controls);
  RealSeconds(0.5);
  EXPECT_FALSE(controls->Shown()) << "a player who has touched nothing sees the keys";
  EXPECT_FLOAT_EQ(controls->look->alpha, 0);
  EXPECT_TRUE(hud->keyHints->activeSelf());

  // A press on the stick's area (the left of the screen) steers by touch.
  auto& pointer = eng::ui::UIInput::Of(*scene);
  pointer.PointerDown({200, 530});
  Frames(1);
  pointer.PointerMove({260, 530});
  RealSeconds(0.3);
  EXPECT_TRUE(controls->Shown());
  EXPECT_FLOAT_EQ(controls->look->alpha, 1);
  EXPECT_FALSE(hud->keyHints->activeSelf());
  pointer.PointerUp({260, 530});
  RealSeconds(0.3);
  EXPECT_TRUE(controls->Shown()) << "still steering by touch after letting go";

  // A key puts them away again.
  Input::BeginFrame();
  Input::KeyDown(kRight);
  RealSeconds(0.3);
  Input::KeyUp(kRight);
  Frames(1);
  EXPECT_FALSE(controls->Shown());
  EXPECT_FLOAT_EQ(controls->look->alpha, 0);

  // Unless the settings ask for them always.
  menu.gameSettings->SetShowTouchControls(true);
  RealSeconds(0.3);
  EXPECT_TRUE(controls->Shown());
  EXPECT_FLOAT_EQ(controls->look->alpha, 1);
  EXPECT_TRUE(save->Store().GetInt(sb::SaveKeys::ShowTouchControls));
}

}  // namespace
}  // namespace match_test
