// The first run's lesson on the menu scene as the game builds it: the steps in their
// order and what counts for each, death and respawn, the weapons it cannot do without,
// skipping it, and what completing it pays and stores.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/arena/LevelBounds.h"
#include "game/arena/Map.h"
#include "game/modes/TutorialController.h"
#include "game/screens/DailyRewardUI.h"
#include "game/screens/TutorialUI.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponManager.h"
#include "match/MatchFixture.h"

namespace {

using Prompt = sb::TutorialUI::Prompt;

class TutorialTest : public match_test::MatchTest {
 protected:
  sb::MenuSceneOptions MenuOptions() const override {
    sb::MenuSceneOptions o = MatchTest::MenuOptions();
    o.beforeMatch = [played = played, arena = &builtWithArena](eng::Scene& s) {
      if (played) sb::SaveValues::SetFlag(sb::UserData::Of(s).Store(), sb::SaveKeys::IsPlayTutorial, true);
      *arena = static_cast<bool>(sb::TutorialController::Build(s)->mapTemplate);
    };
    return o;
  }
  bool played = false;  // the store has had the tutorial before the scene is built
  mutable bool builtWithArena = false;  // the controller held its arena as it was built

  sb::TutorialController* Tutorial() const { return sb::TutorialController::gInstance(); }
  sb::SpiderController* Player() const { return Tutorial() ? Tutorial()->player.get() : nullptr; }
  Prompt Shown() const { return sb::TutorialUI::gInstance()->Shown(); }
  bool FlagStored() { return sb::SaveValues::GetFlag(store, sb::SaveKeys::IsPlayTutorial); }

  void Walk() {
    Player()->stat.moveUnit = sb::TutorialController::kMoveDistance + 1;
    Frames(3);
  }
  void JumpAndSwing() {
    Player()->onJump.Invoke();
    Player()->onWebMaker.Invoke();
    Frames(3);
  }
  sb::Weapon* TakeWeapon() {
    Frames(3);  // the pick-up step switches the weapons on
    sb::Weapon* w = nullptr;
    for (auto& ref : Tutorial()->weapons)
      if (ref && ref->gameObject()->activeInHierarchy() && !ref->equipped) w = ref.get();
    if (!w) return nullptr;
    Player()->weaponManager->EquipWeapon(w);
    Frames(3);
    return w;
  }
  // Rounds spent as a trigger spends them: the holder counts each.
  static void Spend(sb::Weapon* w, int rounds) { w->SetCurrentAmmo(w->CurrentAmmo() - static_cast<float>(rounds)); }
  void ReachTheFight() {
    Walk();
    JumpAndSwing();
    sb::Weapon* w = TakeWeapon();
    ASSERT_TRUE(w);
    Spend(w, 2);
    Frames(3);
    Player()->weaponManager->ThrowWeapon();
    Frames(3);
    ASSERT_EQ(Shown(), Prompt::Kill);
    ASSERT_TRUE(Tutorial()->enemy);
  }
  // Tutorial weapons lying in the arena that can be taken.
  int WeaponsLying() const {
    int n = 0;
    for (sb::Weapon* w : scene->FindObjectsOfType<sb::Weapon>())
      if (w->gameObject()->activeInHierarchy() && !w->equipped && !w->isDissolving() && w->CurrentAmmo() > 0) ++n;
    return n;
  }
  void DestroyEveryLooseWeapon() {
    for (sb::Weapon* w : scene->FindObjectsOfType<sb::Weapon>(true))
      if (!w->equipped) scene->DestroyImmediate(w->gameObject());
  }
};

TEST_F(TutorialTest, AFreshStoreStartsTheLessonBeforeTheMenuOnItsOwnArena) {
  Frames(3);
  EXPECT_TRUE(builtWithArena);
  ASSERT_TRUE(Tutorial());
  EXPECT_TRUE(Tutorial()->start);
  EXPECT_EQ(Shown(), Prompt::Move);
  EXPECT_FALSE(menu.menu->IsShow);
  EXPECT_TRUE(hud->IsShow);
  EXPECT_EQ(hud->levelText, "Tutorial");
  EXPECT_FALSE(hud->pointsBarShown) << "the lesson has no points to fill";
  ASSERT_TRUE(Player());
  EXPECT_FLOAT_EQ(Player()->health->MaxHealth(), sb::TutorialController::kPlayerBaseHealth);
  EXPECT_LT(Player()->stat.moveUnit, 50) << "being put at the spawn is no walk";
  EXPECT_FALSE(menu.menu->ButtonsShown()) << "the daily reward and the menu wait for the lesson";
  // The prompt names the key of the live mapping.
  EXPECT_NE(sb::TutorialUI::gInstance()->PromptShown().find("\u2190"), std::string::npos)
      << sb::TutorialUI::gInstance()->PromptShown();
}

TEST_F(TutorialTest, AJumpBeforeItsPromptDoesNotCountAndAWebCountsOnlyWithAJump) {
  JumpAndSwing();  // while the move prompt is up
  EXPECT_FALSE(Tutorial()->jump);
  EXPECT_FALSE(Tutorial()->webMaker);
  Walk();
  ASSERT_EQ(Shown(), Prompt::Jump);
  EXPECT_FALSE(Tutorial()->jumpAndWebmaker) << "the early jump was not kept";
  EXPECT_EQ(WeaponsLying(), 0) << "the weapons wait for the pick-up step";
  Player()->onWebMaker.Invoke();
  Frames(3);
  EXPECT_EQ(Shown(), Prompt::Jump) << "a web line alone is not the step";
  Player()->onJump.Invoke();
  Frames(3);
  EXPECT_TRUE(Tutorial()->jumpAndWebmaker);
  EXPECT_EQ(Shown(), Prompt::Pickup);
  ASSERT_FALSE(Tutorial()->weapons.empty());
  EXPECT_EQ(WeaponsLying(), static_cast<int>(Tutorial()->weapons.size())) << "all of them, at once";
}

TEST_F(TutorialTest, OneRoundSpentDoesNotFinishTheShootingStepTheSecondDoes) {
  Walk();
  JumpAndSwing();
  sb::Weapon* w = TakeWeapon();
  ASSERT_TRUE(w);
  EXPECT_TRUE(Tutorial()->pickup);
  ASSERT_EQ(Shown(), Prompt::Attack);
  Spend(w, 1);
  Frames(3);
  EXPECT_EQ(Shown(), Prompt::Attack);
  Spend(w, 1);
  Frames(3);
  EXPECT_TRUE(Tutorial()->attack);
  EXPECT_EQ(Shown(), Prompt::Throw);
}

TEST_F(TutorialTest, DyingRespawnsTwoSecondsLaterAtTheSpawnKeepingTheStepsDone) {
  Walk();
  ASSERT_EQ(Shown(), Prompt::Jump);
  const eng::Vec2 spawn = Tutorial()->playerSpawnPosition->transform.position().xy();
  sb::SpiderController* first = Player();
  first->transform()->SetPosition({100, -100, 0});
  Kill(first, nullptr);
  RealSeconds(1.9);
  EXPECT_EQ(Player(), first) << "not yet";
  RealSeconds(0.2);
  sb::SpiderController* again = Player();
  ASSERT_TRUE(again);
  EXPECT_NE(again, first);
  EXPECT_FALSE(again->IsDead());
  EXPECT_LT(eng::Vec2::Distance(again->GetPosition(), spawn), 30.f);
  EXPECT_FLOAT_EQ(again->health->MaxHealth(), sb::TutorialController::kPlayerBaseHealth);
  EXPECT_TRUE(Tutorial()->move);
  EXPECT_EQ(Shown(), Prompt::Jump);
  JumpAndSwing();  // the new creature's presses count
  EXPECT_EQ(Shown(), Prompt::Pickup);
}

// Weapons spent, thrown away or lost with a creature that died: the steps that need one
// find one lying again, so a first run always reaches the menu.
TEST_F(TutorialTest, TheStepsThatNeedAWeaponAlwaysHaveOneWithinReach) {
  Walk();
  JumpAndSwing();
  sb::Weapon* w = TakeWeapon();
  ASSERT_TRUE(w);
  // Dying in the shooting step with the last weapon, spent: it dissolves with the body.
  DestroyEveryLooseWeapon();
  Spend(w, static_cast<int>(w->CurrentAmmo()));
  Kill(Player(), nullptr);
  Frames(3);
  EXPECT_EQ(WeaponsLying(), 1);
  RealSeconds(2.5);  // the new creature
  ASSERT_TRUE(Player() && !Player()->IsDead());

  ReachTheFight();
  DestroyEveryLooseWeapon();
  ASSERT_EQ(WeaponsLying(), 0);
  Frames(3);
  EXPECT_EQ(WeaponsLying(), 1) << "one laid again at its spot";
  Frames(30);
  EXPECT_EQ(WeaponsLying(), 1) << "and only one";

  for (int i = 0; i < 3; ++i) {  // lost and laid again, over and over
    DestroyEveryLooseWeapon();
    Frames(3);
  }
  EXPECT_EQ(WeaponsLying(), 1);
  const auto& kept = Tutorial()->weapons;
  EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [](const auto& ref) { return !ref; }), 0)
      << "a weapon gone is dropped from the list, of " << kept.size();
}

// An arena without bounds logs an error each time they are asked for: the lesson asks
// once, as it starts, not every step it looks for a weapon lying.
TEST_F(TutorialTest, TheArenaIsAskedForItsBoundsOnceNotEveryStep) {
  ReachTheFight();
  auto* bounds = Tutorial()->mapTutorial->gameObject()->GetComponentInChildren<sb::LevelBounds>(true);
  ASSERT_TRUE(bounds);
  scene->DestroyImmediate(bounds->gameObject());
  int errors = 0;
  const int listener = eng::Log::AddListener([&errors](eng::Log::Level level, std::string_view) {
    if (level == eng::Log::Level::Error) ++errors;
  });
  DestroyEveryLooseWeapon();
  Frames(30);
  eng::Log::RemoveListener(listener);
  EXPECT_EQ(WeaponsLying(), 1) << "the weapon is still laid again";
  EXPECT_EQ(errors, 0);
}

TEST_F(TutorialTest, DefeatingTheEnemyStoresTheFlagPaysOnceAndLeadsToTheMenu) {
  const int64_t before = save->Coin();
  ReachTheFight();
  sb::SpiderController* enemy = Tutorial()->enemy.get();
  EXPECT_FLOAT_EQ(enemy->health->MaxHealth(), sb::TutorialController::kEnemyBaseHealth);
  EXPECT_EQ(enemies->GetAliveEnemyCount(), 1);
  Kill(enemy, Player());
  enemy->OnSpiderDie.Invoke(enemy, nullptr);  // told twice: still one completion
  Frames(3);
  EXPECT_TRUE(FlagStored()) << "stored before the screen is left";
  EXPECT_EQ(save->Coin(), before + sb::TutorialCompleteUI::kReward);
  EXPECT_TRUE(menu.tutorialComplete->IsShow);
  EXPECT_FALSE(hud->IsShow);
  EXPECT_EQ(Shown(), Prompt::None);
  EXPECT_EQ(game->currentMatchPoint(), 0) << "the practice enemy's death is not the match's";

  menu.tutorialComplete->ClickMenu();
  RealSeconds(1);
  EXPECT_EQ(save->Coin(), before + sb::TutorialCompleteUI::kReward);
  EXPECT_TRUE(menu.menu->IsShow);
  EXPECT_TRUE(menu.menu->ButtonsShown()) << "the daily-reward check ran";
  EXPECT_FALSE(Tutorial());
  EXPECT_FALSE(game->player);
}

TEST_F(TutorialTest, EscOffersToSkipBackReturnsToTheLessonSkipStoresTheFlagAndPaysNothing) {
  const int64_t before = save->Coin();
  Frames(3);
  // Esc, as a player presses it.
  constexpr int kEscape = 41;
  eng::Input::BeginFrame();
  eng::Input::KeyDown(kEscape);
  Frames(1);
  eng::Input::BeginFrame();
  eng::Input::KeyUp(kEscape);
  Frames(1);
  auto* confirm = menu.tutorialSkip;
  ASSERT_TRUE(confirm->IsShow);
  EXPECT_EQ(eng::Time::timeScale(), 0) << "the lesson stands still while it is asked";
  confirm->ClickBack();
  Frames(3);
  EXPECT_FALSE(confirm->IsShow);
  EXPECT_GT(eng::Time::timeScale(), 0);
  EXPECT_EQ(Shown(), Prompt::Move);
  EXPECT_FALSE(FlagStored());

  sb::TutorialUI::gInstance()->ClickSkip();
  RealSeconds(0.6);
  confirm->ClickSkip();
  Frames(3);
  EXPECT_TRUE(FlagStored());
  EXPECT_EQ(save->Coin(), before);
  EXPECT_FALSE(menu.tutorialComplete->IsShow);
  EXPECT_TRUE(menu.menu->ButtonsShown());
  EXPECT_FALSE(Tutorial());
  EXPECT_FALSE(game->player);
}

// A remapped key shows as remapped; with the on-screen controls in use they are named.
TEST(TutorialPrompts, NameTheKeysOfTheLiveMappingOrTheOnScreenControls) {
  eng::Input::Reset();
  ASSERT_TRUE(eng::Input::LoadMapping("Jump key X\nPickUp key L\nFire key H\n", true).empty());
  struct Case {
    Prompt prompt;
    const char* key;
    const char* control;
  };
  const Case cases[] = {{Prompt::Jump, "X", "jump button"},
                        {Prompt::Pickup, "L", "pick-up button"},
                        {Prompt::Attack, "H", "fire button"},
                        {Prompt::Throw, "L", "pick-up button"},
                        {Prompt::Kill, "H", "fire button"}};
  for (const Case& c : cases) {
    const std::string keys = sb::TutorialUI::PromptText(c.prompt, false);
    const std::string touch = sb::TutorialUI::PromptText(c.prompt, true);
    EXPECT_NE(keys.find(std::string("with ") + c.key), std::string::npos) << keys;
    EXPECT_NE(touch.find(c.control), std::string::npos) << touch;
    EXPECT_EQ(touch.find(std::string("with ") + c.key), std::string::npos) << touch;
  }
  eng::Input::Reset();
}

class PlayedTutorialTest : public TutorialTest {
 protected:
  void SetUp() override {
    played = true;
    TutorialTest::SetUp();
  }
};

TEST_F(PlayedTutorialTest, AStoreThatHasHadItNeverShowsItsPrompts) {
  EXPECT_FALSE(builtWithArena) << "a returning player's start does not read the lesson's arena";
  RealSeconds(3);
  EXPECT_FALSE(Tutorial());
  EXPECT_FALSE(sb::TutorialUI::gInstance()->IsShow);
  EXPECT_EQ(Shown(), Prompt::None);
  EXPECT_FALSE(game->player);
  EXPECT_TRUE(menu.menu->ButtonsShown());
}

}  // namespace
