// The player's level shapes the target points, the arenas and every opponent; the points
// follow who made the kill; the freeze item holds only the enemies in the fight.
#include <map>
#include <set>

#include "MatchFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/arena/Map.h"
#include "game/weapons/ParticleBlade.h"

namespace match_test {
namespace {

using sb::GameController;

// The match controller carries the arena's ground layers, which the energy blades and the
// computer creatures' line of fire take from it: with none, a blade in a match went
// through every wall.
TEST_F(MatchTest, TheMatchsGroundLayersAreTheArenasAndABladeMeetsTheWall) {
  EXPECT_EQ(game->WorldLayers().value, eng::LayerMask::GetMask({"World", "DynamicWorld", "DynamicWorldLegCollider"}).value);
  sb::ParticleBlade* tmpl = nullptr;
  for (sb::Weapon* w : sb::GameData::Of(*scene).weaponPool)
    if ((tmpl = dynamic_cast<sb::ParticleBlade*>(w))) break;
  ASSERT_NE(tmpl, nullptr);
  auto* blade = static_cast<sb::ParticleBlade*>(scene->Instantiate(tmpl, eng::Vec3(0, 500, 0), -90.f));
  blade->SetParameter();
  blade->rb2D->SetBodyType(eng::RigidbodyType2D::Kinematic);
  ASSERT_GT(blade->bladeLength(), 10.f);
  eng::Object* wall = scene->CreateObject("wall");
  wall->layer = eng::Layers::NameToLayer("World");
  wall->transform.SetPosition(eng::Vec2{10, 500});
  wall->AddComponent<eng::BoxCollider2D>()->SetSize({4, 60});
  blade->TurnOn();
  Frames(3);
  EXPECT_LT(blade->particleField->GetSize().y, 10.f) << "the blade reaches through the wall";
}

TEST_F(MatchTest, TargetPointsFollowTheCurveOverTheLevelAsAFraction) {
  // A curve that is not the identity, so a whole-number division of the level shows.
  game->curveIncreasePoint = eng::AnimationCurve::Linear(0, 0.2f, 1, 1);
  struct Case {
    int level;
    float curveAt;
  } cases[] = {{1, 0.005f}, {100, 0.5f}, {200, 1.f}, {450, 1.f}};
  for (const Case& c : cases) {
    SetLevel(c.level);
    float expected = (0.2f + 0.8f * c.curveAt) * 1400.f + 150.f;
    EXPECT_NEAR(game->TargetPoint(), expected, 0.01f) << "level " << c.level;
  }
}

TEST_F(MatchTest, AKillByThePlayerIs100PointsAnyOtherDeath60) {
  sb::SpiderController* player = game->SpawnPlayer({0, 0, 0});
  std::vector<float> progress;
  auto link = game->OnProgressPointChange.Subscribe([&](float p, bool) { progress.push_back(p); });
  sb::SpiderController* other = game->SpawnEnemy({300, 0, 0}, false);
  struct Case {
    const char* who;
    sb::SpiderController* attacker;
    float points;
  } cases[] = {{"the player", player, 100}, {"another enemy", other, 60}, {"the arena", nullptr, 60}};
  float total = 0;
  for (const Case& c : cases) {
    sb::SpiderController* victim = game->SpawnEnemy({100, 0, 0}, true);
    // Two enemies alive: no win can start in between.
    Kill(victim, c.attacker);
    total += c.points;
    EXPECT_FLOAT_EQ(game->currentMatchPoint(), total) << "killed by " << c.who;
  }
  ASSERT_EQ(progress.size(), 3u);
  EXPECT_FLOAT_EQ(progress.back(), total / game->TargetPoint());
  EXPECT_FALSE(game->IsEndGame());
}

TEST_F(MatchTest, LevelsBelowTenDrawOnlyEasyArenas) {
  std::set<int> easy, all;
  for (sb::Map* m : sb::GameData::Of(*scene).maps) {
    all.insert(m->id);
    if (m->easyMap) easy.insert(m->id);
  }
  ASSERT_FALSE(easy.empty());
  ASSERT_GT(all.size(), easy.size());
  for (int level : {1, 9, 10}) {
    SetLevel(level);
    std::set<int> seen;
    for (size_t i = 0; i < 2 * all.size(); ++i) {
      sb::Map* m = game->CreateMap();
      ASSERT_TRUE(m);
      seen.insert(m->id);
      scene->DestroyImmediate(m->gameObject());
    }
    EXPECT_EQ(seen, level < 10 ? easy : all) << "level " << level;
  }
}

TEST_F(MatchTest, EnemiesWearOutfitsOnlyFromLevel40) {
  sb::OutfitData outfits;
  for (int id : {-1, 0, 1, 2}) {
    sb::EquipmentProperty hat;
    hat.id = id;
    hat.type = sb::EquipmentType::Hat;
    hat.healthIncreasePercent = 10.f * (id + 2);
    outfits.hats.push_back(hat);
  }
  sb::GameData::Of(*scene).SetOutfits(outfits);
  struct Case {
    int level;
    std::set<int> ids;
  } cases[] = {{1, {-1}}, {39, {-1}}, {40, {-1, 0}}, {59, {-1, 0}}, {60, {-1, 0, 1}}, {500, {-1, 0, 1, 2, 3}}};
  // At level 500 the upper end is the hat count (4, the wear-nothing entry included).
  for (const Case& c : cases) {
    std::map<int, int> counts;
    for (int i = 0; i < 2000; ++i) ++counts[GameController::DrawEnemyOutfitId(c.level, 4)];
    std::set<int> ids;
    for (auto [id, n] : counts) ids.insert(id);
    EXPECT_EQ(ids, c.ids) << "level " << c.level;
    if (c.ids.size() == 2) {
      EXPECT_NEAR(counts[-1], 1000, 120) << "level " << c.level;
    }
  }
  // A spawned enemy puts the drawn piece on: at level 40 about half of them wear hat 0.
  SetLevel(40);
  int dressed = 0;
  for (int i = 0; i < 40; ++i) {
    sb::SpiderController* e = game->SpawnEnemy({0, 0, 0}, false);
    if (e->equipingHat && e->equipingHat->id == 0) ++dressed;
    else EXPECT_FALSE(e->equipingHat && e->equipingHat->id > 0);
    scene->DestroyImmediate(e->gameObject());
  }
  EXPECT_GT(dressed, 8);
  EXPECT_LT(dressed, 32);
}

TEST_F(MatchTest, LevelFiftyEnemiesHave150HealthAndSpeedLimit200ThePlayer450) {
  SetLevel(50);
  sb::SpiderController* e = game->SpawnEnemy({0, 0, 0}, true);
  EXPECT_FLOAT_EQ(e->health->baseHeal, 150);
  EXPECT_FLOAT_EQ(e->health->CurrentHealth(), 150);
  EXPECT_FLOAT_EQ(e->health->maxVelocity, 200);
  EXPECT_FALSE(e->IsPlayer);
  EXPECT_EQ(enemies->GetAliveEnemyCount(), 1);
  sb::SpiderController* p = game->SpawnPlayer({0, 0, 0});
  EXPECT_FLOAT_EQ(p->health->baseHeal, 450);
  EXPECT_FLOAT_EQ(p->health->CurrentHealth(), 450);
  EXPECT_TRUE(p->IsPlayer);
  EXPECT_EQ(game->player.get(), p);
}

TEST_F(MatchTest, TheFreezeItemHoldsOnlyEnemiesInTheFightAndASecondOneRestartsTheWait) {
  sb::SpiderController* fighting = game->SpawnEnemy({0, 0, 0}, true);
  sb::SpiderController* waiting = game->SpawnEnemy({200, 0, 0}, true);
  sb::SpiderController* dead = game->SpawnEnemy({400, 0, 0}, false);
  Kill(dead, nullptr);
  waiting->gameObject()->SetActive(false);  // as the spawner hides an enemy about to appear
  game->FreezeAllEnemy(5);
  EXPECT_TRUE(fighting->IsFreeze());
  EXPECT_FALSE(waiting->IsFreeze());
  EXPECT_FALSE(dead->IsFreeze());
  RealSeconds(3);
  waiting->gameObject()->SetActive(true);
  game->FreezeAllEnemy(5);  // restarts the 5 s, and now holds the newcomer too
  RealSeconds(4);
  EXPECT_TRUE(fighting->IsFreeze()) << "the first item's thaw must not fire";
  EXPECT_TRUE(waiting->IsFreeze());
  RealSeconds(1.5);
  EXPECT_FALSE(fighting->IsFreeze());
  EXPECT_FALSE(waiting->IsFreeze());
}

// The creature applies the item; the freeze reaches the enemies through the match.
TEST_F(MatchTest, AFreezeItemTakenByThePlayerFreezesTheEnemiesForFiveSeconds) {
  sb::SpiderController* p = game->SpawnPlayer({0, 0, 0});
  sb::SpiderController* e = game->SpawnEnemy({200, 0, 0}, true);
  p->TakeItemOfType(sb::ItemType::Freeze);
  EXPECT_TRUE(e->IsFreeze());
  EXPECT_FALSE(p->IsFreeze()) << "the taker is no enemy of its own";
  EXPECT_FLOAT_EQ(p->stat.pickupItem, 1);
  RealSeconds(4.9);
  EXPECT_TRUE(e->IsFreeze());
  RealSeconds(0.2);
  EXPECT_FALSE(e->IsFreeze());
}

TEST_F(MatchTest, PlayEventNamesTheLevelsTens) {
  struct Case {
    int level;
    const char* name;
  } cases[] = {{1, "play_000"}, {9, "play_000"}, {10, "play_001"}, {125, "play_012"}, {12345, "play_1234"}};
  for (const Case& c : cases) EXPECT_EQ(GameController::PlayEventName(c.level), c.name);
}

}  // namespace
}  // namespace match_test
