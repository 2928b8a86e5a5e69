// Values and upgrade costs over the levels, the table lookups and the catalogue content.
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/Assets.h"
#include "engine/physics/Physics2D.h"
#include "game/match/GameData.h"
#include "game/weapons/SortWeapon.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponParameter.h"
#include "game/weapons/WeaponProperty.h"

namespace {

using sb::WeaponParameter;
using sb::WeaponParameterType;

// Checks the numbers behind a weapon: what a parameter is worth and what its next upgrade costs at
// a given level, how a table finds its rows, and how values are shown. Most tests build rows in
// memory with `Row` and need no scene. They pass null for the curves to get straight lines, or a
// `CurveData` to bend them. The last test loads the real content instead and checks that its ids,
// types and prices keep the order the shop and the drops rely on.
class WeaponParameterTest : public ::testing::Test {
 protected:

  static WeaponParameter Row(float base, float max, float cost0, float cost1, bool upgradable = true) {
    WeaponParameter p;
    p.baseValue = base;
    p.maxValue = max;
    p.baseUpgradeConsume = cost0;
    p.maxUpgradeConsume = cost1;
    p.IsUpgradable = upgradable;
    return p;
  }
};

TEST_F(WeaponParameterTest, ValuesAndCostsFollowTheStraightLineAndClampTheLevel) {
  WeaponParameter p = Row(10, 100, 100, 900);
  // Levels run from 0 to 9, so level 4 gives 10 + 90 * 4 / 9 = 50. Level 12 is read as 9 and level
  // -3 as 0.
  struct Case { int level; float value; } values[] = {{0, 10}, {4, 50}, {9, 100}, {12, 100}, {-3, 10}};
  for (auto c : values) EXPECT_FLOAT_EQ(p.GetParameter(c.level, nullptr), c.value) << "level " << c.level;
  // The last upgrade, from level 8, is the dearest; level 9 has none left but the line runs on.
  struct Cost { int level; float coins; } costs[] = {{0, 100}, {4, 500}, {8, 900}, {-1, 100}};
  for (auto c : costs) EXPECT_FLOAT_EQ(p.GetUpgradeConsume(c.level, nullptr), c.coins) << "level " << c.level;
}

TEST_F(WeaponParameterTest, ANonUpgradableParameterKeepsItsBaseAndCostsNothing) {
  // The row still carries a higher maximum and upgrade costs, and the flag alone makes both be
  // ignored at every level tried.
  WeaponParameter p = Row(42, 100, 100, 900, false);
  for (int level : {0, 4, 9, 20}) {
    EXPECT_FLOAT_EQ(p.GetParameter(level, nullptr), 42);
    EXPECT_FLOAT_EQ(p.GetUpgradeConsume(level, nullptr), 0);
  }
}

TEST_F(WeaponParameterTest, CurveDataShapesTheValues) {
  sb::CurveData curves;
  curves.weaponParameterCurve = eng::AnimationCurve({{0, 0, 0, 0}, {1, 1, 2, 2}});  // eases in
  // A constant 1 makes even the first upgrade cost the maximum, 100 + 800 * 1 = 900, which shows
  // that costs read their own curve and not the one for values.
  curves.weaponParameterUpgradeConsumeCurve = eng::AnimationCurve::Constant(1);
  WeaponParameter p = Row(10, 100, 100, 900);
  EXPECT_FLOAT_EQ(p.GetParameter(0, &curves), 10);
  EXPECT_FLOAT_EQ(p.GetParameter(9, &curves), 100);
  // The curve leaves both ends at 10 and 100 but sags between them, so level 4 lies below the 50
  // of the straight line.
  EXPECT_LT(p.GetParameter(4, &curves), 50);
  EXPECT_FLOAT_EQ(p.GetUpgradeConsume(0, &curves), 900);
}

TEST_F(WeaponParameterTest, TableLookupsReadZeroForWhatIsMissingAndTheFirstRowOfARepeat) {
  sb::WeaponProperty table;
  WeaponParameter damage = Row(10, 100, 0, 0), again = Row(77, 77, 0, 0), ammo = Row(5, 5, 0, 0);
  damage.type = again.type = WeaponParameterType::Damage;
  ammo.type = WeaponParameterType::Ammo;
  // The repeated damage row comes last with a value of 77. Reading 100 at level 9 shows that the
  // search stops at the first match.
  table.WeaponParameters = {damage, ammo, again};
  EXPECT_FLOAT_EQ(table.GetWeaponParameter(WeaponParameterType::Damage, 9, nullptr), 100);
  // The table answers 0 for a negative level, while a row asked directly treats it as level 0.
  // Callers cannot swap one for the other.
  EXPECT_FLOAT_EQ(table.GetWeaponParameter(WeaponParameterType::Damage, -1, nullptr), 0);
  EXPECT_FLOAT_EQ(table.GetWeaponParameter(WeaponParameterType::Recoil, 3, nullptr), 0);
}

TEST_F(WeaponParameterTest, LabelsMaximaAndNumberFormats) {
  // The shown text depends on the type: damage of 33.6 is rounded to \"34\", while a rate of 2.5
  // keeps two decimals. A number that has no type of its own gets empty texts and a maximum of 1,
  // so it is harmless to divide by.
  struct Case { WeaponParameterType type; const char* label; float max; float value; const char* shown; } cases[] = {
      {WeaponParameterType::Damage, "Damage", 220, 33.6f, "34"},
      {WeaponParameterType::ShootingRate, "Fire Rate", 25, 2.5f, "2.50"},
      {WeaponParameterType::XGunChargeDuration, "Charge time", 0.5f, 0.25f, "0.25"},
      {WeaponParameterType::BladeLength, "Length", 50, 18, "18"},
      {static_cast<WeaponParameterType>(12), "", 1, 3, ""},
  };
  for (auto c : cases) {
    // Base and maximum are the same and the row cannot be upgraded, so level 0 shows exactly the
    // value under test.
    WeaponParameter p = Row(c.value, c.value, 0, 0, false);
    p.type = c.type;
    EXPECT_EQ(p.ToString(), c.label);
    EXPECT_FLOAT_EQ(p.GetMaxParameter(), c.max);
    EXPECT_EQ(p.GetParameterDisplay(0, nullptr), c.shown);
  }
}

// The shipped catalogue: one template per weapon type, ids unique, the beginner's guns
// cheap, and the pool in shop order.
TEST_F(WeaponParameterTest, TheCatalogueHoldsEveryWeaponTypeOnceInShopOrder) {
  // The asset store is shared by the whole process, so it is emptied before the real content is
  // loaded and again at the end, to keep this content out of other tests.
  eng::Assets::Reset();
  eng::Assets::SetContentDir(SILKBRAWL_CONTENT_DIR);
  ASSERT_TRUE(eng::LoadPhysicsSettings(SILKBRAWL_CONTENT_DIR "/physics.json"));
  eng::Scene scene("catalogue");
  sb::GameData& catalogue = sb::GameData::Of(scene);
  catalogue.LoadData();
  const auto& pool = catalogue.weaponPool;
  // As many templates as types, and no type twice in the check after the loop, together mean that
  // each type has exactly one.
  ASSERT_EQ(pool.size(), std::size(sb::kAllWeaponTypes));
  std::set<int> types, ids;
  int included = 0, battlePass = 0;
  for (sb::Weapon* w : pool) {
    types.insert(static_cast<int>(w->Type));
    ids.insert(w->WeaponIdentifier.weaponId);
    included += w->WeaponIdentifier.Origin == sb::ItemOrigin::Included;
    battlePass += w->WeaponIdentifier.Origin == sb::ItemOrigin::BattlePass;
    ASSERT_TRUE(w->Property) << w->WeaponIdentifier.weaponName;
    EXPECT_FALSE(w->Property->WeaponParameters.empty());
    EXPECT_FALSE(w->WeaponIdentifier.weaponName.empty());
  }
  EXPECT_EQ(types.size(), pool.size());
  EXPECT_EQ(ids.size(), pool.size());
  // An unknown id would fall back to the first weapon of the pool, which is a shop weapon, so
  // finding an included one shows that id 0 really exists.
  EXPECT_EQ(catalogue.GetWeapon(0)->WeaponIdentifier.Origin, sb::ItemOrigin::Included);
  EXPECT_GE(included, 2);
  EXPECT_GE(battlePass, 1);
  ASSERT_NE(catalogue.curveData, nullptr);

  // Shop weapons: prices rise with the id within each currency, coins before gems.
  auto shop = catalogue.GetSpawnListWeapon();
  ASSERT_FALSE(shop.empty());
  for (size_t i = 1; i < shop.size(); ++i) {
    EXPECT_LT(shop[i - 1]->WeaponIdentifier.weaponId, shop[i]->WeaponIdentifier.weaponId);
    // Ids must rise strictly, but neighbours may cost the same, and then the comparison gives 0.
    EXPECT_LE(sb::SortWeapon().Compare(shop[i - 1], shop[i]), 0);
  }
  EXPECT_LE(shop.front()->WeaponIdentifier.weaponId, 5) << "a level-1 player must be able to get a drop";
  // Included weapons sort last, so the back of the pool shows that loading has sorted it.
  EXPECT_EQ(pool.back()->WeaponIdentifier.Origin, sb::ItemOrigin::Included);
  eng::Assets::Reset();
}

}  // namespace
