// The computer creatures and the arena: they keep out of its kill zones and turret beams
// (a walk, a hop or a swing that would take the body into one is not made, a creature
// that finds itself too near steps out, and a weapon lying in one is not fetched), and
// one allowed to take buff items walks over an item lying near.
#include "ai/AiFixture.h"
#include "game/ai/AiSense.h"
#include "game/arena/DeathZone.h"
#include "game/arena/InGameItem.h"
#include "game/arena/LaserTurret.h"

namespace {

using ai_test::AiScene;
using eng::Vec2;

class ArenaSense : public AiScene {
 protected:
  eng::Object* Place(const std::string& device, Vec2 at) {
    return scene.Instantiate(eng::Assets::LoadTemplate("arena/devices/" + device), eng::Vec3(at, 0));
  }
  sb::InGameItem* Lay(Vec2 at) {
    eng::Object* o = scene.Instantiate(eng::Assets::LoadTemplate("arena/items/BuffItem"), eng::Vec3(at, 0));
    auto* item = o->GetComponent<sb::InGameItem>();
    item->SetType(sb::ItemType::Heal);
    return item;
  }
};

TEST_F(ArenaSense, AWalkTowardsABeamStopsShortOfItAndTheCreatureIsNeverBurnt) {
  Floor();
  Place("LaserTurret", {120, 240});
  sb::SpiderController* c = Computer({0, 10});
  ASSERT_NE(c, nullptr);
  sb::SpiderMoveHelper* m = Planner(c);
  const float full = c->health->CurrentHealth();
  m->SetMoveTarget(true, {300, 5});
  Step(Steps(6));
  EXPECT_FLOAT_EQ(c->health->CurrentHealth(), full);
  EXPECT_LT(c->GetPosition().x, 120 - 10) << "it waits on its own side";
  EXPECT_GT(c->GetPosition().x, 60) << "it walked up to the beam";
}

TEST_F(ArenaSense, ACreatureTooNearAKillZoneStepsOutAndDoesNotLeapOverIt) {
  Floor();
  // Acid lying on the floor ahead (a spill the creature could hop over), its left edge at
  // x = 30, and the creature standing closer to it than it keeps.
  Place("AcidPool", {130, 5});
  sb::SpiderController* c = Computer({14, 10});
  ASSERT_NE(c, nullptr);
  sb::SpiderMoveHelper* m = Planner(c);
  m->SetMoveTarget(true, {400, 5});
  Step(Steps(4));
  ASSERT_FALSE(c->IsDead());
  EXPECT_LT(c->GetPosition().x, 12) << "it stepped back out";
  EXPECT_TRUE(m->Endangers({1, 0.6f}, sb::SpiderMoveHelper::kLeapReach)) << "a leap that way would land in it";
  m->Jump({1, 0.6f});
  EXPECT_FALSE(m->jumpQueue) << "so it is not taken";
  m->Jump({-1, 0.6f});
  EXPECT_TRUE(m->jumpQueue) << "one away from it is";
}

TEST_F(ArenaSense, AWeaponInABeamIsNotFetched) {
  Floor();
  Place("LaserTurret", {150, 240});
  sb::SpiderController* c = Computer({0, 10});
  ASSERT_NE(c, nullptr);
  sb::Weapon* burning = Loose("weapons/Uzi", {150, 6});
  sb::Weapon* safe = Loose("weapons/Uzi", {-250, 6});
  Step(Steps(0.5f));
  EXPECT_TRUE(sb::AiSense::InHazard(*c, burning->GetPosition()));
  EXPECT_EQ(sb::AiSense::NearestFreeWeapon(*c), safe) << "the far one, not the one under the beam";
}

// ---- buff items

// An unarmed creature allowed to take items goes for those lying near, one side and then
// the other, which a creature merely wandering one way would not; for one not allowed
// (every computer creature of a match) there is none to go for, nor is there while an
// item fades in or when it lies farther off than asked.
TEST_F(ArenaSense, ACreatureAllowedToTakeItemsFetchesThoseLyingNear) {
  Floor();
  Player({-600, 10});  // an opponent far off, so that the brain has a fight to think about
  sb::SpiderController* c = Computer({0, 10});
  ASSERT_NE(c, nullptr);
  // Held weakly: an item goes two seconds after it is taken.
  eng::Ref<sb::InGameItem> right = Lay({60, 6});
  eng::Ref<sb::InGameItem> left = Lay({-60, 6});
  auto taken = [](const eng::Ref<sb::InGameItem>& item) { return !item || item->taken(); };
  EXPECT_EQ(sb::AiSense::NearestItem(*c, 200), nullptr) << "still fading in";
  Step(Steps(1.1f));
  EXPECT_NE(sb::AiSense::NearestItem(*c, 200), nullptr);
  EXPECT_EQ(sb::AiSense::NearestItem(*c, 40), nullptr) << "farther than asked";
  right->gameObject()->SetActive(false);
  left->gameObject()->SetActive(false);
  EXPECT_EQ(sb::AiSense::NearestItem(*c, 200), nullptr) << "both switched off";
  left->gameObject()->SetActive(true);
  EXPECT_EQ(sb::AiSense::NearestItem(*c, 200), left.get()) << "one switched on again";
  right->gameObject()->SetActive(true);
  c->canTakeItem = false;
  EXPECT_EQ(sb::AiSense::NearestItem(*c, 200), nullptr) << "not for one that may not take it";
  c->canTakeItem = true;
  Brain(c)->StartFighting();
  for (int i = 0; i < Steps(5) && !(taken(left) && taken(right)); ++i) Step();
  EXPECT_TRUE(taken(left));
  EXPECT_TRUE(taken(right));
  EXPECT_FLOAT_EQ(c->stat.pickupItem, 2);
}

TEST_F(ArenaSense, AnItemUnderABeamIsLeftWhereItLies) {
  Floor();
  Place("LaserTurret", {90, 240});
  sb::SpiderController* c = Computer({0, 10});
  ASSERT_NE(c, nullptr);
  Lay({90, 6});
  Step(Steps(1.1f));
  EXPECT_EQ(sb::AiSense::NearestItem(*c, 200), nullptr);
}

}  // namespace
