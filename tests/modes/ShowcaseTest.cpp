// The showcase's staged fights on the real menu scene: what a Stop takes away (the
// delayed start of the fight among it), and who fights whom while a fight plays.
#include "match/MatchFixture.h"

#include <algorithm>
#include <functional>

#include "game/ai/AiSense.h"
#include "game/ai/SpiderBrain.h"
#include "game/ai/SpiderMoveHelper.h"
#include "game/arena/Map.h"
#include "game/modes/VideoBuilder.h"
#include "game/modes/VideoModeController.h"
#include "game/weapons/Weapon.h"

namespace modes_test {
namespace {

using sb::VideoModeController;

class Showcase : public match_test::MatchTest {
 protected:
  VideoModeController* showcase = nullptr;
  sb::VideoBuilder* builder = nullptr;

  void SetUp() override {
    MatchTest::SetUp();
    // The base set-up comes first because both builders need the scene it creates.
    showcase = VideoModeController::Build(*scene);
    builder = sb::VideoBuilder::Build(*scene, nullptr);
    Frames(2);
  }
  // The search includes inactive objects, so a brain is found even while it is switched off.
  static sb::SpiderBrain* Brain(sb::SpiderController* c) { return c->gameObject()->GetComponentInChildren<sb::SpiderBrain>(true); }
  // Counts what is not on its way out; with `hidden`, also what sits switched off.
  template <class T>
  int Live(bool hidden = false) const {
    auto all = scene->FindObjectsOfType<T>(hidden);
    return static_cast<int>(std::count_if(all.begin(), all.end(), [](T* t) { return !t->gameObject()->isDestroying(); }));
  }
};

TEST_F(Showcase, StopCancelsTheFightThatWasToStartLater) {
  showcase->StartGame();
  RealSeconds(1);
  ASSERT_TRUE(showcase->enemy);
  showcase->StopGame();
  // The duel's start is still pending one second in, so a zero here means that the stop cancelled
  // the wait and did not merely hide the fight.
  EXPECT_EQ(showcase->RunningCoroutineCount(), 0) << "nothing of the stopped fight is still waiting";
  RealSeconds(0.5);
  // A new duel 1.5 s after the first began: the first one's start, had it survived,
  // would come 2.5 s into this one.
  showcase->StartGame();
  sb::SpiderController* enemy = showcase->enemy.get();
  ASSERT_TRUE(enemy);
  auto* planner = enemy->gameObject()->GetComponentInChildren<sb::SpiderMoveHelper>(true);
  ASSERT_TRUE(planner);
  EXPECT_FALSE(planner->enabled()) << "it fights where it stands";
  // At 3.5 s the first duel's start, due at 2.5 s, would already have set this opponent fighting.
  // The 0.6 s that follow bring the time to 4.1 s, just past this duel's own 4 s.
  RealSeconds(3.5);
  EXPECT_FALSE(Brain(enemy)->isFighting) << "this duel's opponent waits its own 4 s";
  RealSeconds(0.6);
  EXPECT_TRUE(Brain(enemy)->isFighting);
}

TEST_F(Showcase, EachStopLeavesNoCreatureWeaponOrArenaBehindAndBringsTheButtonsBack) {
  eng::Object* button = scene->CreateObject("Showcase Button");  // the panel has no view here
  // Registering a plain object with the builder lets the test watch buttons being hidden and shown
  // without a panel.
  builder->gojs.push_back(button);
  struct Case {
    const char* name;
    std::function<void()> start, stop;
    int creatures;  // of the fight staged last
  };
  const Case cases[] = {
      {"duel", [&] { showcase->StartGame(); }, [&] { showcase->StopGame(); }, 2},
      {"second duel", [&] { showcase->StartGame2(); }, [&] { showcase->StopGame2(); }, 2},
      {"ten-creature fight", [&] { showcase->StartGame3(); }, [&] { showcase->StopGame3(); }, VideoModeController::kCrowd},
      // A new fight replaces the one staged, whichever kind it was.
      {"duel, then the ten-creature fight", [&] { showcase->StartGame(); Frames(1); showcase->StartGame3(); },
       [&] { showcase->StopGame3(); }, VideoModeController::kCrowd},
      {"ten-creature fight, then the duel", [&] { showcase->StartGame3(); Frames(1); showcase->StartGame(); },
       [&] { showcase->StopGame(); }, 2},
  };
  // The cases share one scene and run in turn, so anything a stop leaves behind would also upset
  // the counts of the next case.
  for (const Case& c : cases) {
    c.start();
    EXPECT_TRUE(showcase->playing) << c.name;
    EXPECT_FALSE(menu.menu->IsShow) << c.name;
    EXPECT_FALSE(button->activeSelf()) << c.name << ": no buttons in the picture";
    RealSeconds(1);
    // Switched-off creatures count too. In the case of a duel followed by the crowd, a duel that
    // was only hidden would add its two creatures to the expected number.
    EXPECT_EQ(Live<sb::SpiderController>(true), c.creatures) << c.name;
    std::vector<sb::SpiderController*> staged = showcase->StagedCreatures();
    EXPECT_EQ(static_cast<int>(staged.size()), c.creatures) << c.name;
    EXPECT_EQ(std::count_if(staged.begin(), staged.end(), [](auto* s) { return s->IsPlayer; }), 1) << c.name;
    ASSERT_TRUE(showcase->StagedPlayer() && showcase->StagedPlayer()->IsPlayer) << c.name << ": the target is this fight's player";
    showcase->SwitchToRandomShowcaseWeapon();
    RealSeconds(1);
    // These two checks make sure there is something to remove; without them the zero counts after
    // the stop could pass on an empty stage.
    ASSERT_GT(Live<sb::SpiderController>(), 0) << c.name;
    ASSERT_GT(Live<sb::Weapon>(), 0) << c.name << ": the player's creature holds a showcase weapon";
    EXPECT_TRUE(showcase->StagedPlayer()->IsHaveWeapon()) << c.name;
    c.stop();
    // One frame lets the stop take effect before anything is counted.
    Frames(1);
    EXPECT_FALSE(showcase->playing) << c.name;
    EXPECT_EQ(Live<sb::SpiderController>(true), 0) << c.name << ": none kept under the switched-off fight";
    EXPECT_EQ(Live<sb::Weapon>(true), 0) << c.name;
    // Unlike the two counts above, this one leaves out inactive objects: an arena may remain as
    // long as it is switched off.
    EXPECT_EQ(Live<sb::Map>(), 0) << c.name << ": no arena left on";
    EXPECT_FALSE(showcase->group->activeSelf()) << c.name;
    EXPECT_TRUE(button->activeSelf()) << c.name << ": the buttons are back for the next fight";
  }
}

TEST_F(Showcase, InTheTenCreatureFightEveryoneGoesForThePlayersCreatureFromFourSecondsOn) {
  // A match's player elsewhere on the stage: while the fight plays, the showcase decides.
  sb::SpiderController* matchPlayer = game->SpawnPlayer({0, 400, 0});
  showcase->StartGame3();
  Frames(2);
  ASSERT_EQ(showcase->players.size(), static_cast<size_t>(VideoModeController::kCrowd));
  sb::SpiderController* p0 = showcase->players[0].get();
  ASSERT_TRUE(p0 && p0->IsPlayer);
  EXPECT_EQ(sb::AiSense::ComputerCreatures(*p0).size(), 9u) << "the player's creature faces all the others";
  sb::SpiderController* faced = sb::AiSense::NearestEnemy(*p0);
  // The search starts at the second entry, so the player's creature facing itself, or the match's
  // player, would fail.
  EXPECT_NE(std::find_if(showcase->players.begin() + 1, showcase->players.end(), [&](auto& r) { return r.get() == faced; }),
            showcase->players.end());
  for (size_t k = 1; k < showcase->players.size(); ++k) {
    sb::SpiderController* c = showcase->players[k].get();
    ASSERT_TRUE(c);
    EXPECT_EQ(sb::AiSense::NearestEnemy(*c), p0) << k << ": only the player's creature";
    // Ten creatures less the one asking and less the player's creature leave eight.
    EXPECT_EQ(sb::AiSense::ComputerCreatures(*c).size(), 8u) << k;
    EXPECT_EQ(Brain(c)->TargetEnemy(), p0->health) << k;
  }
  // The waits bracket the four-second start: about 3.8 s in nobody may be fighting yet, and about
  // 4.2 s in the nine opponents must be.
  RealSeconds(3.8);
  for (size_t k = 1; k < showcase->players.size(); ++k) EXPECT_FALSE(Brain(showcase->players[k].get())->isFighting) << k;
  RealSeconds(0.4);
  for (size_t k = 1; k < showcase->players.size(); ++k) EXPECT_TRUE(Brain(showcase->players[k].get())->isFighting) << k;
  showcase->StopGame3();
  Frames(1);
  // Once the showcase has stopped, the lookup must return the match's own player again; a leftover
  // override would still point to the removed fight.
  EXPECT_EQ(sb::AiSense::PlayerCreature(*matchPlayer), matchPlayer) << "the match decides again";
}

}  // namespace
}  // namespace modes_test
