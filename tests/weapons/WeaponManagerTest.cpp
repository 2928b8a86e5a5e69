// The hand: automatic pick-up after its delay, the buttons, throwing, hits on the held
// weapon, the ammunition bar and which weapons take a hand-steered aim.
#include "game/weapons/BulletDisplayController.h"
#include "weapons/WeaponsKit.h"

namespace weapons_test {
namespace {

// Puts creatures and weapons into a scene and drives the hand as input, aiming and damage would,
// then reads what it holds and where it points. `EquipWeapon` ties a weapon to the hand, and from
// then on hits on the weapon, its ammunition bar and the arm joints all follow it. Letting go by
// `UnEquipWeapon`, a throw or a stunning hit must undo these ties. An empty hand takes a weapon
// within reach by itself after half a second, so tests that run for long have to allow for it.
class WeaponManagerTest : public WeaponsKit {};

TEST_F(WeaponManagerTest, AnEmptiedHandWaitsHalfASecondThenTakesAWeaponAtItsFeet) {
  Creature c = MakeCreature({0, 0});
  sb::Weapon* w = MakeWeapon({0, 0});
  c.hand->EquipWeapon(w);
  c.hand->UnEquipWeapon();
  EXPECT_EQ(c.spider->pickupWeapon, 1);
  // The checks at 0.48 s and 0.54 s stand on either side of the half-second delay. The weapon lies
  // within reach all along, so only the delay holds it back.
  Seconds(0.48f);
  EXPECT_FALSE(c.hand->equippedWeapon) << "not caught again at once";
  Seconds(0.06f);
  EXPECT_EQ(c.hand->equippedWeapon.get(), w) << "taken without any button";
  EXPECT_EQ(c.spider->pickupWeapon, 2);
}

TEST_F(WeaponManagerTest, NothingIsTakenBeyondReachNorWhileStunned) {
  Creature c = MakeCreature({0, 0});
  MakeWeapon({20, 0});
  Seconds(1);
  EXPECT_FALSE(c.hand->equippedWeapon);
  Creature stunned = MakeCreature({200, 0});
  // The weapon lies at its feet and one second is twice the pick-up delay, so the stun alone keeps
  // the hand empty.
  stunned.spider->stunned = true;
  MakeWeapon({200, 0});
  Seconds(1);
  EXPECT_FALSE(stunned.hand->equippedWeapon);
}

TEST_F(WeaponManagerTest, ThePickUpButtonThrowsAHeldWeaponAndOnlyArmsAnEmptyHand) {
  Creature c = MakeCreature({0, 0});
  c.hand->OnEquip(true);
  EXPECT_TRUE(c.hand->tryingToPickupWeapon);
  c.hand->OnEquip(false);
  EXPECT_FALSE(c.hand->tryingToPickupWeapon);

  sb::Weapon* w = MakeWeapon({0, 0});
  c.hand->EquipWeapon(w);
  c.hand->OnEquip(false);
  EXPECT_EQ(c.hand->equippedWeapon.get(), w) << "a release does nothing";
  // The same press that only arms an empty hand lets go of a full one. The hand keeps the weapon
  // as `lastWeapon` after it has left.
  c.hand->OnEquip(true);
  EXPECT_FALSE(c.hand->equippedWeapon);
  EXPECT_EQ(c.hand->lastWeapon.get(), w);
  EXPECT_EQ(c.spider->throwWeapon, 1);
  EXPECT_FALSE(w->equipped);
}

TEST_F(WeaponManagerTest, AThrowSpinsAgainstItsDirection) {
  // Only an aim to the left gives a positive spin, which is counter-clockwise. Straight up and
  // straight down have no sideways part and spin like an aim to the right.
  struct Case { Vec2 aim; float spinSign; } cases[] = {{{-1, 0}, 1}, {{1, 0}, -1}, {{0, 1}, -1}, {{0, -1}, -1}};
  float x = 0;
  for (auto k : cases) {
    Creature c = MakeCreature({x, 0});
    sb::Weapon* w = MakeWeapon({x, 0});
    // Creatures from earlier rounds stay in the scene, so each new one stands 300 units further
    // on, out of their way.
    x += 300;
    c.hand->EquipWeapon(w);
    c.hand->AimDirection(k.aim);
    c.hand->ThrowWeapon();
    // One step has to pass so that the body has taken up the throw before its speeds are read.
    Step();
    EXPECT_GT(w->rb2D->angularVelocity() * k.spinSign, 0) << "aim " << k.aim.x << "," << k.aim.y;
    EXPECT_GT(Vec2::Dot(w->rb2D->velocity(), k.aim), 0) << "flies along the aim";
  }
}

TEST_F(WeaponManagerTest, AStunningHitDisarmsAndAPlainOneOnlyShakes) {
  Creature c = MakeCreature({0, 0});
  sb::Weapon* w = MakeWeapon({0, 0});
  c.hand->EquipWeapon(w);
  int lost = 0;
  auto sub = c.hand->OnLossWeapon.Subscribe([&] { ++lost; });

  w->Damage(sb::Hit::Of(5).Pushing({80, 0, 0}));
  EXPECT_EQ(c.hand->equippedWeapon.get(), w);
  EXPECT_EQ(lost, 0);
  EXPECT_NE(c.hand->_temporaryAimOffset, 0) << "the aim is thrown off";
  // The kick may go either way but stays within 8 degrees, even for a push of 80.
  EXPECT_LE(std::fabs(c.hand->_temporaryAimOffset), 8.f);

  w->Damage(sb::Hit::Of(5).Pushing({80, 0, 0}).Stunning());
  EXPECT_FALSE(c.hand->equippedWeapon);
  EXPECT_EQ(lost, 1);
  // The weapon passes both hits on to its holder, so the plain one counts here too, and the second
  // arrives with its stun.
  ASSERT_EQ(c.bodyTarget->hits.size(), 2u);
  EXPECT_TRUE(c.bodyTarget->hits[1].stun) << "the creature feels the stun";
}

TEST_F(WeaponManagerTest, TheAimOffsetDecaysWhileHeld) {
  Creature c = MakeCreature({0, 0});
  c.hand->EquipWeapon(MakeWeapon({0, 0}));
  c.hand->_temporaryAimOffset = 10;
  Step();
  // One step takes a twentieth off the offset: 10 becomes 9.5.
  EXPECT_NEAR(c.hand->_temporaryAimOffset, 9.5f, 1e-4f);
}

TEST_F(WeaponManagerTest, TheAmmunitionBarFollowsTheHeldWeapon) {
  Creature c = MakeCreature({0, 0});
  eng::Object* barObject = scene->CreateObject("Bar", c.hand->gameObject());
  auto* bar = barObject->AddComponent<sb::BulletDisplayController>();
  bar->maxWidth = 8;
  bar->fill = barObject->AddComponent<eng::SpriteRenderer>();
  c.hand->_bulletDisplayController = bar;
  Step();
  EXPECT_FALSE(barObject->activeSelf()) << "hidden with an empty hand";

  sb::Weapon* w = MakeWeapon({0, 0}, 10, 10);
  // The ammunition is set before the weapon is taken, so the bar must read it when the hand equips
  // and not only when it changes.
  w->SetCurrentAmmo(5);
  c.hand->EquipWeapon(w);
  EXPECT_TRUE(barObject->activeSelf());
  // The width is the full width times the share left: 8 * 5 / 10 = 4, and after the next change 8
  // * 2.5 / 10 = 2.
  EXPECT_EQ(bar->fill->size, Vec2(4, 0.6f));
  w->SetCurrentAmmo(2.5f);
  EXPECT_EQ(bar->fill->size, Vec2(2, 0.6f));
  c.hand->ThrowWeapon();
  EXPECT_FALSE(barObject->activeSelf());
  w->SetCurrentAmmo(10);
  // The width stays at 2 although the weapon is full again, so letting go has cut the bar off from
  // the weapon's changes.
  EXPECT_EQ(bar->fill->size, Vec2(2, 0.6f)) << "a thrown weapon no longer drives the bar";
}

TEST_F(WeaponManagerTest, OnlyTheBladesTakeAHandSteeredAim) {
  using T = sb::WeaponType;
  struct Case { T type; bool manual; } cases[] = {
      {T::ParticleBlade, true}, {T::ParticleBlade2Dir, true}, {T::Ak, false}, {T::Rocket, false}};
  for (auto k : cases) {
    Creature c = MakeCreature({0, 0});
    c.hand->EquipWeapon(MakeWeapon({0, 0}, 10, 10, k.type));
    c.hand->ManualAimDirection({0, -1});
    // For the other types the hand-steered call is ignored and the aim stays where it was, which
    // is not straight down.
    EXPECT_EQ(c.hand->GetAimDirection() == Vec2(0, -1), k.manual) << static_cast<int>(k.type);
    c.hand->AimDirection({-1, 0});
    EXPECT_EQ(c.hand->GetAimDirection(), Vec2(-1, 0)) << "the aimer always steers";
  }
}

TEST_F(WeaponManagerTest, AWeaponDroppedWithItsBarrelInTheGroundComesBackAtTheBody) {
  Creature c = MakeCreature({0, 0});
  // The slab is 2 high around y = 3.2 and so starts at 2.2. The weapon's position at y = 2 is just
  // below it, and only the barrel reaches in, so a test of the position alone would not notice.
  Ground({30, 3.2f}, {20, 2});
  sb::Weapon* w = MakeWeapon({0, 0});
  c.hand->EquipWeapon(w);
  w->transform()->SetPosition(Vec2(30, 2));  // barrel up, into the ground above
  c.hand->UnEquipWeapon();
  EXPECT_EQ(w->transform()->position().xy(), Vec2(0, 0));
}

// The arm as a creature template wires it: a relative joint and a distance joint on an
// arm body turned a quarter so that the hand's turns bring the barrel onto the aim.
TEST_F(WeaponManagerTest, TheArmJointsHoldTheBarrelAlongTheAim) {
  Creature c = MakeCreature({0, 0});
  eng::Object* arm = scene->CreateObject("Arm", c.spider->gameObject());
  arm->transform.SetRotation(90);
  auto* armBody = arm->AddComponent<eng::Rigidbody2D>();
  armBody->bodyType = eng::RigidbodyType2D::Kinematic;
  auto* hold = arm->AddComponent<eng::RelativeJoint2D>();
  hold->autoConfigureOffset = false;
  // Both joints start switched off and without a weapon. Equipping has to connect and enable them,
  // and the throw has to undo that.
  hold->SetEnabled(false);
  auto* reach = arm->AddComponent<eng::DistanceJoint2D>();
  reach->distance = 8;
  reach->maxDistanceOnly = true;
  reach->autoConfigureDistance = false;
  reach->SetEnabled(false);
  c.hand->armJoint = hold;
  c.hand->distanceLimitJoint = reach;

  sb::Weapon* w = MakeWeapon({0, 20});
  // The hold offset puts the weapon 6 units along the aim. The other joint only limits the
  // distance, at 8, so it does not pull against that place.
  w->holdOffset = {6, 0};
  struct Case { Vec2 aim; } cases[] = {{{1, 0}}, {{0, 1}}, {{-1, 0}}, {Vec2(1, -1).Normalized()}};
  c.hand->EquipWeapon(w);
  EXPECT_TRUE(hold->isActiveAndEnabled());
  EXPECT_EQ(hold->connectedBody.get(), w->rb2D.get());
  for (auto k : cases) {
    c.hand->AimDirection(k.aim);
    // The joints move the weapon over many steps, so each aim gets 1.5 s to settle before it is
    // measured.
    Seconds(1.5f);
    // A dot product of at least 0.98 lets the barrel stray about 11 degrees from the aim.
    EXPECT_NEAR(Vec2::Dot(w->transform()->up(), k.aim), 1, 0.02f) << k.aim.x << "," << k.aim.y;
    EXPECT_NEAR(Vec2::Distance(w->transform()->position().xy(), k.aim * 6), 0, 0.5f) << k.aim.x << "," << k.aim.y;
  }
  c.hand->ThrowWeapon();
  EXPECT_FALSE(hold->isActiveAndEnabled());
  EXPECT_FALSE(reach->connectedBody);
}

TEST_F(WeaponManagerTest, AngleHelpers) {
  EXPECT_FLOAT_EQ(sb::WeaponManager::NormaliseAngle(-90), 270);
  EXPECT_FLOAT_EQ(sb::WeaponManager::NormaliseAngle(725), 5);
  // The turn takes the shorter way round: from 350 to 10 the plain difference is -340, and adding
  // 360 gives 20. A half turn comes out positive.
  struct Case { float from, to, turn; } cases[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {90, 400, 0}};
  for (auto k : cases) EXPECT_FLOAT_EQ(sb::WeaponManager::GetClosestRotation(k.from, k.to), k.turn);
}

}  // namespace
}  // namespace weapons_test
