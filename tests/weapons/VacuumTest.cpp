// The pick-up vacuum: what it pulls, from how far, and the time it counts.
#include "game/weapons/PickUpVacuum.h"
#include "weapons/WeaponsKit.h"

namespace weapons_test {
namespace {

// Holds the pick-up button for a creature and reads the speeds of nearby weapons to see which are
// drawn in. The vacuum acts through the creature's hand: it pulls while the hand is trying to pick
// up, so `Hold` presses the button on the hand first and then on the vacuum. Reach depends on
// whose weapon it was, and the time held is added to the creature's `vacuum` count.
class VacuumTest : public WeaponsKit {
 protected:
  sb::PickUpVacuum* Vacuum(const Creature& c) {
    eng::Object* o = scene->CreateObject("Vacuum", c.spider->gameObject());
    auto* v = o->AddComponent<sb::PickUpVacuum>();
    v->healthSystem = c.body;
    v->weaponManager = c.hand;
    v->pickupLayerMask = Mask({"Pickup"});
    v->vacuumForce = 100;
    return v;
  }
  // The pick-up button held with an empty hand, as the input presses it.
  static void Hold(const Creature& c, sb::PickUpVacuum* v) {
    c.hand->OnEquip(true);
    v->OnEquip(true);
  }
  // Speed towards the creature at the origin.
  static float Closing(sb::Weapon* w) { return -Vec2::Dot(w->rb2D->velocity(), w->transform()->position().xy().Normalized()); }
};

TEST_F(VacuumTest, ItsOwnThrownWeaponComesBackFromAnyDistance) {
  Creature c = MakeCreature({0, 0});
  sb::PickUpVacuum* v = Vacuum(c);
  sb::Weapon* w = MakeWeapon({0, 0});
  c.hand->EquipWeapon(w);
  c.hand->ThrowWeapon();
  // The throw's own speed is cleared, so any closing speed comes from the pull alone.
  w->rb2D->SetVelocity({});
  w->transform()->SetPosition(Vec2(600, 0));
  w->rb2D->SetPosition({600, 0});
  Hold(c, v);
  Step(5);
  EXPECT_TRUE(v->vacuuming());
  EXPECT_GT(Closing(w), 0);
}

TEST_F(VacuumTest, AnotherCreaturesWeaponIsPulledOnlyWithinThirtyUnits) {
  Creature c = MakeCreature({0, 0});
  Creature other = MakeCreature({500, 500});
  sb::PickUpVacuum* v = Vacuum(c);
  sb::Weapon* near = MakeWeapon({25, 0});
  sb::Weapon* far = MakeWeapon({0, 60});
  // Passing through the other hand makes this weapon someone else's last one, and 60 units is
  // twice the reach for such weapons.
  other.hand->EquipWeapon(far);
  other.hand->UnEquipWeapon();
  Hold(c, v);
  Step(5);
  EXPECT_GT(Closing(near), 0);
  EXPECT_FLOAT_EQ(far->rb2D->velocity().Length(), 0);
}

TEST_F(VacuumTest, AHeldWeaponStopsThePullButTheTimeStillCounts) {
  Creature c = MakeCreature({0, 0});
  sb::PickUpVacuum* v = Vacuum(c);
  sb::Weapon* loose = MakeWeapon({20, 0});
  c.hand->EquipWeapon(MakeWeapon({0, 0}));
  // Only the vacuum gets the button; pressing it on the hand as well would throw the held weapon.
  v->OnEquip(true);
  EXPECT_FALSE(v->tryingToVacuum()) << "the hand is not trying to pick up";
  Step(50);
  EXPECT_FLOAT_EQ(loose->rb2D->velocity().Length(), 0);
  // 50 steps of 0.02 s make one second, counted although nothing was pulled.
  EXPECT_NEAR(c.spider->vacuum, 1, 1e-3f);
  c.spider->dead = true;
  Step(10);
  EXPECT_NEAR(c.spider->vacuum, 1, 1e-3f) << "a dead creature counts nothing";
}

TEST_F(VacuumTest, HeavierObjectsGetTheForceTheirMassNeeds) {
  Creature c = MakeCreature({0, 0});
  sb::PickUpVacuum* v = Vacuum(c);
  sb::Weapon* light = MakeWeapon({20, 0});
  sb::Weapon* heavy = MakeWeapon({-20, 0});
  heavy->rb2D->mass = light->rb2D->mass * 2;
  Hold(c, v);
  Step(3);
  // Equal force would give the doubled mass half the speed. Equal closing speeds show that the
  // force grows with the mass.
  EXPECT_NEAR(Closing(light), Closing(heavy), 1e-3f);
  EXPECT_GT(Closing(light), 0);
}

}  // namespace
}  // namespace weapons_test
