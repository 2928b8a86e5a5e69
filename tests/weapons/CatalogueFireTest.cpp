// Every shipped weapon, as its template builds it, hurts a target in front of its holder:
// the families, projectiles, particles and blasts of the catalogue are wired together.
#include "engine/assets/Assets.h"
#include "game/match/GameData.h"
#include "game/weapons/Grenade.h"
#include "game/weapons/Mine.h"
#include "game/weapons/ParticleBlade.h"
#include "weapons/FamilyKit.h"

namespace weapons_test {
namespace {

class CatalogueFireTest : public FamilyKit {
 protected:
  void SetUp() override {
    FamilyKit::SetUp();
    eng::Assets::Reset();
    eng::Assets::SetContentDir(SILKBRAWL_CONTENT_DIR);
    sb::GameData::Of(*scene).LoadData();
  }
  void TearDown() override {
    FamilyKit::TearDown();
    eng::Assets::Reset();
  }
};

TEST_F(CatalogueFireTest, EveryWeaponHeldAndFiredHurtsWhatIsInFrontOfIt) {
  const auto& pool = sb::GameData::Of(*scene).weaponPool;
  ASSERT_FALSE(pool.empty());
  float y = 0;
  for (sb::Weapon* tmpl : pool) {
    SCOPED_TRACE(tmpl->WeaponIdentifier.weaponName);
    y += 200;
    bool blade = dynamic_cast<sb::ParticleBlade*>(tmpl) != nullptr;
    bool thrown = dynamic_cast<sb::Grenade*>(tmpl) || dynamic_cast<sb::Mine*>(tmpl);
    Creature holder = MakeCreature({-25, y});
    StandInTarget* target = MakeTarget({blade ? 14.f : 30.f, y}, 6);
    sb::Weapon* w = scene->Instantiate(tmpl, Vec3(0, y, 0), -90.f);
    w->SetParameter();
    holder.hand->EquipWeapon(w);
    ASSERT_EQ(holder.hand->equippedWeapon.get(), w);
    Step();
    if (dynamic_cast<sb::Grenade*>(w)) {
      // Armed, then left lying by the target.
      w->Use(true);
      w->Use(false);
      holder.hand->UnEquipWeapon();
      w->rb2D->SetPosition({20, y});
      w->rb2D->SetVelocity({});
      Seconds(4);
    } else if (thrown) {
      // Thrown against a wall that stands before the target; it sticks there.
      Ground({18, y}, {4, 40});
      w->Use(true);
      w->Use(false);
      holder.hand->TargetDirection = {1, 0};
      holder.hand->ThrowWeapon();
      Seconds(4);
    } else {
      // Held still, so recoil cannot turn it away from the target.
      w->rb2D->SetBodyType(eng::RigidbodyType2D::Kinematic);
      for (int i = 0; i < 200; ++i) {
        w->Use(true);
        Step();
        if (i % 15 == 14) w->Use(false);
      }
    }
    float dealt = 0;
    for (auto& h : target->hits) dealt += h.isDamage ? h.damage : 0;
    EXPECT_GT(dealt, 0);
    EXPECT_EQ(holder.bodyTarget->DamageCount(), 0) << "never its own holder";
  }
}

}  // namespace
}  // namespace weapons_test
