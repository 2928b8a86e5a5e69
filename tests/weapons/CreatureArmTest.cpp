// The hand on the shipped creature with the shipped weapons: a weapon put in the hand is
// held at the arm and turned onto the aim, thrown along it, and a loose one is taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Art.h"
#include "engine/storage/Storage.h"
#include "game/creature/SpiderController.h"
#include "game/creature/SpiderHealthSystem.h"
#include "game/weapons/GunShot.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponManager.h"

namespace {

using eng::Vec2;

class CreatureArm : public ::testing::Test {
 protected:
  eng::Scene scene{"creature-arm-test"};

  void SetUp() override {
    eng::Scene::SetCurrent(&scene);
    ASSERT_TRUE(eng::LoadPhysicsSettings(SILKBRAWL_CONTENT_DIR "/physics.json"));
    eng::Assets::SetContentDir(SILKBRAWL_CONTENT_DIR);
    eng::Art::SetContentRoot(SILKBRAWL_CONTENT_DIR);
    eng::Object* floor = scene.CreateObject("ground");
    floor->layer = eng::Layers::NameToLayer("World");
    floor->transform.SetPosition(Vec2(0, -10));
    floor->AddComponent<eng::BoxCollider2D>()->SetSize({2000, 20});
  }
  void TearDown() override {
    eng::Scene::SetCurrent(nullptr);
    eng::Assets::Reset();
  }

  void Seconds(float s) {
    int n = static_cast<int>(s / eng::Time::kFixedDeltaTime + 0.5f);
    for (int i = 0; i < n; ++i) scene.Frame(eng::Time::kFixedDeltaTime);
  }

  sb::SpiderController* Standing(Vec2 at) {
    std::string error;
    sb::SpiderController* c = sb::SpiderController::Spawn(scene, sb::SpiderController::kTemplate, at, &error);
    EXPECT_NE(c, nullptr) << error;
    if (c) Seconds(1.5f);
    return c;
  }

  sb::Weapon* Pistol(Vec2 at) {
    eng::Object* o = scene.Instantiate(eng::Assets::LoadTemplate("weapons/RailVolver"), eng::Vec3(at, 0));
    return o->GetComponent<sb::Weapon>();
  }

  static Vec2 Grip(const sb::Weapon* w) { return w->grip->transform.position().xy(); }
  static Vec2 Up(const sb::Weapon* w) { return w->transform()->up(); }
};

TEST_F(CreatureArm, AWeaponGivenIsHeldAtTheHandAndTurnedOntoTheAim) {
  sb::SpiderController* c = Standing({0, 10});
  ASSERT_NE(c, nullptr);
  sb::WeaponManager* hand = c->weaponManager;
  ASSERT_NE(hand, nullptr);
  ASSERT_TRUE(hand->armJoint && hand->distanceLimitJoint && hand->ikSolver2D && hand->targetHold);
  EXPECT_EQ(hand->spiderController, static_cast<sb::IWeaponHolder*>(c));
  for (auto& r : hand->renderLefts) EXPECT_TRUE(r->enabled());

  sb::Weapon* w = Pistol(hand->targetHold->transform.position().xy());
  hand->EquipWeapon(w);
  EXPECT_TRUE(c->IsHaveWeapon());
  EXPECT_EQ(c->GetCurrentWeapon(), w);
  EXPECT_EQ(c->stat.pickupWeapon, 1);
  EXPECT_TRUE(hand->armVisuals->activeSelf());
  for (auto& r : hand->renderLefts) EXPECT_FALSE(r->enabled());

  const Vec2 aims[] = {{1, 0}, {-1, 0}, Vec2(1, 1).Normalized(), Vec2(-1, 0.5f).Normalized(), {0, 1}};
  for (Vec2 aim : aims) {
    hand->AimDirection(aim);
    Seconds(1.f);
    SCOPED_TRACE(testing::Message() << "aim " << aim.x << "," << aim.y);
    EXPECT_GT(Vec2::Dot(Up(w), aim), 0.97f);
    // The weapon lies ahead of the shoulder along the aim, its grip within the arm's reach,
    // and the drawn arm's end at the grip.
    Vec2 shoulder = hand->leftShoulder->transform.position().xy();
    EXPECT_GT(Vec2::Dot(w->transform()->position().xy() - shoulder, aim), 2.f);
    EXPECT_LT(Vec2::Distance(Grip(w), shoulder), hand->distanceLimitJoint->distance + 0.5f);
    EXPECT_LT(Vec2::Distance(hand->ikSolver2D->end->transform.position().xy(), Grip(w)), 0.5f);
    EXPECT_TRUE(c->IsGrounded());
  }
}

// Given at once on spawning, upright as its template lies, the pistol turns the short
// way (a quarter turn) onto an aim to the right, never sweeping down through the ground.
TEST_F(CreatureArm, AWeaponGivenAtSpawnTurnsTheShortWayOntoTheAim) {
  std::string error;
  sb::SpiderController* c = sb::SpiderController::Spawn(scene, sb::SpiderController::kTemplate, {0, 10}, &error);
  ASSERT_NE(c, nullptr) << error;
  sb::WeaponManager* hand = c->weaponManager;
  sb::Weapon* w = Pistol(hand->targetHold->transform.position().xy());
  ASSERT_GT(Up(w).y, 0.99f);
  hand->EquipWeapon(w);
  hand->AimDirection({1, 0});
  float lowest = 1;
  for (int i = 0; i < 25; ++i) {
    Seconds(eng::Time::kFixedDeltaTime);
    lowest = std::min(lowest, Up(w).y);
  }
  EXPECT_GT(lowest, -0.2f);
  EXPECT_GT(Vec2::Dot(Up(w), {1, 0}), 0.97f);
}

TEST_F(CreatureArm, ThePickUpButtonThrowsAlongTheAimAndALooseWeaponIsTaken) {
  sb::SpiderController* c = Standing({0, 10});
  ASSERT_NE(c, nullptr);
  sb::WeaponManager* hand = c->weaponManager;
  sb::Weapon* w = Pistol(hand->targetHold->transform.position().xy());
  hand->EquipWeapon(w);
  hand->AimDirection(Vec2(1, 1).Normalized());
  Seconds(0.5f);

  hand->OnEquip(true);
  EXPECT_FALSE(c->IsHaveWeapon());
  EXPECT_EQ(c->stat.throwWeapon, 1);
  EXPECT_FALSE(w->equipped);
  EXPECT_EQ(w->gameObject()->layer, eng::Layers::NameToLayer("Pickup"));
  EXPECT_FALSE(hand->armJoint->isActiveAndEnabled());
  EXPECT_FALSE(hand->armVisuals->activeSelf());
  for (auto& r : hand->renderLefts) EXPECT_TRUE(r->enabled());
  Vec2 from = w->transform()->position().xy();
  Seconds(0.2f);
  Vec2 flown = w->transform()->position().xy() - from;
  EXPECT_GT(flown.x, 5.f);
  EXPECT_GT(flown.y, 5.f);

  // Another pistol at its feet: taken without a button once the hand has waited.
  Seconds(1.f);
  sb::Weapon* loose = Pistol(c->GetPosition() + Vec2(6, 0));
  Seconds(0.5f);
  EXPECT_EQ(c->GetCurrentWeapon(), loose);
  EXPECT_EQ(c->stat.pickupWeapon, 2);
  EXPECT_EQ(loose->gameObject()->layer, eng::Layers::NameToLayer("Weapon"));
  EXPECT_TRUE(hand->armJoint->isActiveAndEnabled());
}

TEST_F(CreatureArm, ADeadCreatureDropsItsWeapon) {
  sb::SpiderController* c = Standing({0, 10});
  ASSERT_NE(c, nullptr);
  sb::WeaponManager* hand = c->weaponManager;
  sb::Weapon* w = Pistol(hand->targetHold->transform.position().xy());
  hand->EquipWeapon(w);
  Seconds(0.3f);
  c->health->Damage(sb::Hit::Of(10000).At(eng::Vec3(c->GetPosition(), 0)));
  EXPECT_TRUE(c->IsDead());
  EXPECT_FALSE(w->equipped);
  EXPECT_EQ(hand->lastWeapon.get(), w);
}

// A held gun passes through the ground (it must not hold its creature off a wall); aimed
// through a thin wall, its shots start on the holder's side of it, never beyond.
TEST_F(CreatureArm, AShotThroughAWallStartsOnTheHoldersSide) {
  sb::SpiderController* c = Standing({0, 10});
  ASSERT_NE(c, nullptr);
  sb::WeaponManager* hand = c->weaponManager;
  sb::Weapon* w = Pistol(hand->targetHold->transform.position().xy());
  hand->EquipWeapon(w);
  hand->TargetDirection = {1, 0};
  Seconds(0.5f);
  Vec2 body = c->GetPosition();
  Vec2 muzzle = w->point->transform.position().xy();
  ASSERT_GT(muzzle.x - body.x, 6) << "the muzzle stands out ahead of the body";
  EXPECT_EQ(sb::gun::MuzzlePosition(*w, w->point.get()).xy(), muzzle) << "nothing in between";

  const float face = (body.x + muzzle.x) / 2;
  eng::Object* wall = scene.CreateObject("wall");
  wall->layer = eng::Layers::NameToLayer("World");
  wall->transform.SetPosition(Vec2(face + 1, muzzle.y));
  wall->AddComponent<eng::BoxCollider2D>()->SetSize({2, 80});
  scene.Frame(eng::Time::kFixedDeltaTime);
  Vec2 from = sb::gun::MuzzlePosition(*w, w->point.get()).xy();
  EXPECT_LT(from.x, face);
  EXPECT_GT(from.x, face - 2 * sb::gun::kGroundMargin);
}

}  // namespace
