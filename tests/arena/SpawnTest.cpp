// Enemies appear at the map's spawn points every 2 s up to the limit, hidden for 3 s and
// idle for 1 s more; the enemy list counts them from the moment they are made.
#include <set>

#include "ArenaFixture.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/EnemySpawnController.h"
#include "game/arena/EnemySpawnManager.h"
#include "game/arena/PlayerSpawnController.h"

namespace arena_test {
namespace {

// What the tests spawn instead of a creature.
class StandIn : public eng::Behaviour {
 public:
  // The tests set dead themselves, while the freeze and startFighting hooks write the other two,
  // so a test can read what the spawner asked for.
  bool dead = false, frozen = false, fighting = false;
};
ENG_COMPONENT(StandIn)

class Spawning : public ArenaTest {
 protected:
  // The template lives in a scene of its own, so searches of the test's scene find clones and not
  // the original.
  eng::Scene templates{"templates", false};
  sb::EnemySpawnManager* manager = nullptr;
  sb::EnemySpawnController* spawner = nullptr;
  // Holds enemies in the order they were made. madeAt has the game time for the same index, and
  // the spawn hook fills both together.
  std::vector<eng::Object*> made;
  std::vector<float> madeAt;

  void SetUp() override {
    ArenaTest::SetUp();
    eng::Object* standIn = templates.CreateObject("StandIn");
    standIn->AddComponent<StandIn>();
    sb::CombatantHooks::Of(*scene).spawn = [this, standIn](const std::string&, eng::Vec3 at) {
      eng::Object* o = scene->Instantiate(standIn, at);
      made.push_back(o);
      madeAt.push_back(eng::Time::time());
      return o;
    };
    // This hook and the two below use the StandIn without a null check, so the enemies given to
    // the manager must come from the spawn hook above.
    sb::CombatantHooks::Of(*scene).isDead = [](eng::Object* o) { return o->GetComponent<StandIn>()->dead; };
    sb::CombatantHooks::Of(*scene).freeze = [](eng::Object* o, bool f) { o->GetComponent<StandIn>()->frozen = f; };
    sb::CombatantHooks::Of(*scene).startFighting = [](eng::Object* o) { o->GetComponent<StandIn>()->fighting = true; };
    manager = scene->CreateObject("Enemies")->AddComponent<sb::EnemySpawnManager>();
    spawner = MakeSpawner(3);
  }

  // The points are placed 100 apart along x, which PointOf turns back into an index. The
  // controller is added last, when its points and their marker sprites already exist.
  sb::EnemySpawnController* MakeSpawner(int points) {
    eng::Object* o = scene->CreateObject("EnemySpawnController");
    for (int i = 0; i < points; ++i) {
      eng::Object* p = scene->CreateObject("Point" + std::to_string(i), o);
      p->transform.SetPosition(eng::Vec2(100.f * i, 0));
      p->AddComponent<eng::SpriteRenderer>();
    }
    return o->AddComponent<sb::EnemySpawnController>();
  }
  // Which spawn point an enemy was made at.
  static int PointOf(eng::Object* o) { return static_cast<int>(o->transform.position().x / 100.f + 0.5f); }
};

TEST_F(Spawning, EveryTwoSecondsUpToTheLimitThenAgainAfterADeath) {
  manager->MaxEnemy = 2;
  spawner->canSpawn = true;
  // Covers the checks at 2, 4 and 6 s. The third finds two living enemies against a limit of 2 and
  // makes none.
  GameSeconds(7);
  ASSERT_EQ(made.size(), 2u) << "two checks made two enemies, the third check found the limit";
  EXPECT_NEAR(madeAt[0], 2, 0.02f);
  EXPECT_NEAR(madeAt[1], 4, 0.02f);
  made[0]->GetComponent<StandIn>()->dead = true;
  // Brings the clock to 8.05 s, just past the next check. The death frees a place, but the
  // replacement waits for that check.
  GameSeconds(1.05f);
  ASSERT_EQ(made.size(), 3u) << "the 8 s check replaces the dead enemy";
  EXPECT_NEAR(madeAt[2], 8, 0.02f);
}

TEST_F(Spawning, AnEnemyHidesForThreeSecondsAndFightsOneSecondLater) {
  spawner->canSpawn = true;
  GameSeconds(2.01f);
  ASSERT_EQ(made.size(), 1u);
  eng::Object* e = made[0];
  auto* s = e->GetComponent<StandIn>();
  EXPECT_FALSE(e->activeSelf());
  EXPECT_TRUE(s->frozen);
  EXPECT_EQ(manager->GetAliveEnemyCount(), 1) << "counted while it waits to appear";
  EXPECT_TRUE(manager->GetAliveEnemyList().empty()) << "not a target while hidden";
  // The enemy was made at 2 s, so it should appear at 5 s and fight at 6 s. The steps stop at
  // 4.91, 5.11 and 6.11 s, around those moments.
  GameSeconds(2.9f);
  EXPECT_FALSE(e->activeSelf()) << "still hidden just before 3 s";
  GameSeconds(0.2f);
  EXPECT_TRUE(e->activeSelf());
  EXPECT_FALSE(s->frozen);
  EXPECT_FALSE(s->fighting);
  // An enemy made by the check at 4 s would stay hidden until 7 s, so it cannot add to this list
  // yet.
  EXPECT_EQ(manager->GetAliveEnemyList().size(), 1u);
  GameSeconds(1.0f);
  EXPECT_TRUE(s->fighting);
}

TEST_F(Spawning, ConsecutiveSpawnsUseDifferentPoints) {
  // Far above the 20 enemies expected, so the limit does not hold back any of the checks from 2 s
  // to 40 s.
  manager->MaxEnemy = 100;
  spawner->canSpawn = true;
  GameSeconds(41);
  ASSERT_EQ(made.size(), 20u);
  std::set<int> used;
  for (size_t i = 0; i < made.size(); ++i) {
    used.insert(PointOf(made[i]));
    if (i > 0) {
      EXPECT_NE(PointOf(made[i]), PointOf(made[i - 1])) << "spawn " << i;
    }
  }
  EXPECT_EQ(used.size(), 3u) << "every point gets used";
}

TEST_F(Spawning, AMapWithOnePointReusesIt) {
  // The three-point spawner from SetUp has to go first, or it could make enemies alongside the
  // single-point one.
  scene->Destroy(spawner->gameObject());
  spawner = MakeSpawner(1);
  spawner->canSpawn = true;
  // Reaches the checks at 2 s and 4 s. With one point, the rule against using the same point twice
  // running has to give way.
  GameSeconds(4.05f);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(PointOf(made[0]), 0);
  EXPECT_EQ(PointOf(made[1]), 0);
}

TEST_F(Spawning, NoNewEnemiesOnceThePointsAreEarnedButAPendingOneStillAppears) {
  bool enough = false;
  // Captured by reference, so changing the local flag later changes the hook's answer in the
  // middle of the test.
  sb::CombatantHooks::Of(*scene).isEnoughPoints = [&] { return enough; };
  spawner->canSpawn = true;
  GameSeconds(2.01f);
  ASSERT_EQ(made.size(), 1u);
  enough = true;
  made[0]->GetComponent<StandIn>()->dead = false;
  // Runs to 8.01 s. The first enemy still appears at 5 s and fights at 6 s, while the checks at 4,
  // 6 and 8 s must add nobody.
  GameSeconds(6);
  EXPECT_EQ(made.size(), 1u);
  EXPECT_TRUE(made[0]->activeSelf());
  EXPECT_TRUE(made[0]->GetComponent<StandIn>()->fighting);
}

TEST_F(Spawning, SwitchedOffNothingIsMadeAndTheMarkersAreHidden) {
  GameSeconds(5);
  EXPECT_TRUE(made.empty());
  // The argument includes inactive objects, so a marker cannot escape the check by being switched
  // off. Markers are hidden even though spawning was not turned on.
  for (auto* r : spawner->gameObject()->GetComponentsInChildren<eng::SpriteRenderer>(true)) EXPECT_FALSE(r->enabled());
}

TEST_F(Spawning, TheEnemyListDropsTheGoneAndTheDead) {
  // Goes straight to the spawn hook and past the spawner, so an enemy is on the manager's list
  // once the test adds it and not before.
  auto enemy = [&](bool active) {
    eng::Object* o = sb::CombatantHooks::Of(*scene).Spawn("", {});
    o->SetActive(active);
    return o;
  };
  eng::Object *a = enemy(true), *b = enemy(false), *c = enemy(true);
  manager->AddToList(a);
  manager->AddToList(b);
  manager->AddToList(a);
  EXPECT_EQ(manager->GetEnemyList().size(), 2u) << "no enemy twice";
  EXPECT_EQ(manager->GetAliveEnemyCount(), 2) << "the inactive one counts";
  EXPECT_EQ(manager->GetAliveEnemyList(), std::vector<eng::Object*>{a}) << "but is no target";

  a->GetComponent<StandIn>()->dead = true;
  EXPECT_EQ(manager->GetAliveEnemyCount(), 1);
  EXPECT_EQ(manager->GetEnemyList().size(), 2u) << "the dead stay listed until the next add";
  // Adding is what clears out the list: a, now dead, is dropped, and the survivors keep their
  // order with c at the end.
  manager->AddToList(c);
  EXPECT_EQ(manager->GetEnemyList(), (std::vector<eng::Object*>{b, c}));

  manager->DestroyAll();
  // Asked before any frame has run, so the count must leave out enemies already marked for
  // destruction.
  EXPECT_EQ(manager->GetAliveEnemyCount(), 0) << "destroyed enemies no longer count";
  Frames(1);
  auto list = manager->GetEnemyList();
  // After the frame, the entries for b and c remain but read as null, so a caller walking the list
  // has to expect nulls.
  EXPECT_EQ(list, (std::vector<eng::Object*>{nullptr, nullptr})) << "the list itself is not emptied";
  EXPECT_EQ(scene->Find("StandIn(Clone)"), nullptr);
  eng::Object* d = enemy(true);
  manager->AddToList(d);
  // The next add removes both null entries, which leaves d alone.
  EXPECT_EQ(manager->GetEnemyList(), std::vector<eng::Object*>{d});
}

TEST_F(Spawning, ThePlayerAppearsAtOneOfThePoints) {
  eng::Object* o = scene->CreateObject("PlayerSpawnController");
  std::set<float> xs;
  for (int i = 0; i < 3; ++i) {
    eng::Object* p = scene->CreateObject("Point", o);
    p->transform.SetPosition(eng::Vec2(10.f * i, 5));
    p->AddComponent<eng::SpriteRenderer>();
  }
  auto* player = o->AddComponent<sb::PlayerSpawnController>();
  Frames(1);
  // With even, independent draws, 60 of them miss one of three points with a chance of less than
  // one in a billion, so requiring all three x values is reliable.
  for (int i = 0; i < 60; ++i) {
    eng::Vec3 at = player->GetRandomSpawnPosition();
    EXPECT_EQ(at.y, 5);
    xs.insert(at.x);
  }
  EXPECT_EQ(xs, (std::set<float>{0, 10, 20}));
  for (auto* r : o->GetComponentsInChildren<eng::SpriteRenderer>(true)) EXPECT_FALSE(r->enabled());
}

}  // namespace
}  // namespace arena_test
