// Weapon drops: their timing, the cap of loose weapons, the spawn point shuffle and the
// player's level; the fixed point; the catalogue's order and its trial weapons.
#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "engine/storage/Storage.h"
#include "game/economy/UserData.h"
#include "game/weapons/AutoSpawnWeapon.h"
#include "game/weapons/SortWeapon.h"
#include "game/weapons/WeaponSpawnerController.h"
#include "storage/TempDir.h"
#include "weapons/WeaponsKit.h"

namespace weapons_test {
namespace {

// Runs the weapon supply against a live scene: timed drops, a fixed spawn point, and the catalogue
// and save data that decide which weapons are on offer. Weapon templates live in a scene that does
// not run, and the spawners put copies of them into the running one. Those copies and weapons
// placed by hand end up in the list of `live`, which the drop tests read to see what has arrived.
// A drop first sets `lastSpawnTime` and joins that list about 3 s later, so the tests watch the
// two separately.
class SpawnTest : public WeaponsKit {
 protected:
  TempDir dir;
  eng::Storage store;
  eng::Scene templates{"templates", false};
  sb::WeaponSpawnedManager* live = nullptr;

  void SetUp() override {
    WeaponsKit::SetUp();
    store.Open(dir.path());
    sb::UserData::Install(*scene, store);
    // A fixed seed makes the random draws and shuffles the same in each run.
    eng::Random::Seed(7);
    live = scene->CreateObject("live")->AddComponent<sb::WeaponSpawnedManager>();
  }
  void TearDown() override {
    // The kit is torn down before the store closes, so the user data installed on that store does
    // not outlive it while the scene is still up.
    WeaponsKit::TearDown();
    store.Close();
  }

  // A template in a scene that does not run, as the catalogue holds them.
  sb::Weapon* Template(int id, sb::ItemOrigin origin = sb::ItemOrigin::Shop,
                       sb::Currency price = {sb::CurrencyType::Coin, 100}) {
    eng::Object* o = templates.CreateObject("weapon " + std::to_string(id));
    o->layer = Layer("Pickup");
    o->AddComponent<eng::Rigidbody2D>()->gravityScale = 0;
    o->AddComponent<eng::BoxCollider2D>()->SetSize({2, 6});
    auto* w = o->AddComponent<sb::Weapon>();
    // A table with one fixed ammunition row is enough here, since these tests look at ids, origins
    // and prices and not at shooting.
    w->Property = Property({Fixed(WeaponParameterType::Ammo, 10)});
    w->WeaponIdentifier.weaponId = id;
    w->WeaponIdentifier.Origin = origin;
    w->WeaponIdentifier.currencyWeapon = price;
    return w;
  }

  sb::WeaponSpawnerController* Dropper(int points) {
    eng::Object* o = scene->CreateObject("dropper");
    // The points are made as children before the controller is added and activated, so they are
    // already there when it starts. They lie 100 units apart.
    o->SetActive(false);
    for (int i = 0; i < points; ++i) scene->CreateObject("point", o)->transform.SetPosition(Vec2(100.f * i, 0));
    auto* d = o->AddComponent<sb::WeaponSpawnerController>();
    o->SetActive(true);
    return d;
  }
};

TEST_F(SpawnTest, TimedDropsComeAtGrowingGapsUpToTenSeconds) {
  // The cap is raised far above the number of drops, so only the timing decides when one comes.
  live->MaxWeapon = 1000;
  sb::UserData::Of(*scene).SetCurrentLevel(10);
  auto* d = Dropper(3);
  d->SetWeaponList({Template(1)});
  Seconds(10);  // a match is under way when drops are switched on
  d->StartSpawn(true);
  std::vector<float> drops;
  float last = d->lastSpawnTime;
  // 57 s at 50 steps a second. Each change of `lastSpawnTime` marks one drop, so the loop records
  // start times and not arrivals.
  for (int i = 0; i < 57 * 50; ++i) {
    Step();
    if (d->lastSpawnTime != last) drops.push_back(last = d->lastSpawnTime);
  }
  ASSERT_FALSE(drops.empty());
  // The drop clock reads the scene's time, 10 s, and not the time since `StartSpawn`. The
  // tolerance is one step.
  EXPECT_NEAR(drops.front(), 10, 0.021f) << "the first drop comes at once";
  const float start = drops.front();
  for (float& t : drops) t -= start;
  // The gaps are 5, 6, 7, 8, 9, 10 and again 10 s. The next drop would come at 65, after the 57 s
  // that are run.
  std::vector<float> expected = {0, 5, 11, 18, 26, 35, 45, 55};
  ASSERT_EQ(drops.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(drops[i], expected[i], 0.1f) << "drop " << i;
  // The drop at 55 would arrive at 58, so after 57 s seven of the eight are in the list.
  EXPECT_EQ(live->GetWeaponList().size(), expected.size() - 1) << "the last drop is still in its 3 s";
  // The copies lie on their side with level 0 of every parameter.
  sb::Weapon* first = live->GetWeaponList().front();
  EXPECT_NEAR(first->transform()->rotation(), -90, 1);
  EXPECT_EQ(first->ParameterDatas, first->DefaultParameterDatas());
}

TEST_F(SpawnTest, NoDropWhileThreeWeaponsLieLoose) {
  sb::UserData::Of(*scene).SetCurrentLevel(10);
  // The creature stands 200 units from the nearest weapon, so its hand cannot pick one up by
  // itself and free a place too early.
  Creature c = MakeCreature({0, 500});
  sb::Weapon* a = MakeWeapon({0, 300});
  MakeWeapon({30, 300});
  MakeWeapon({60, 300});
  auto* d = Dropper(2);
  d->SetWeaponList({Template(1)});
  d->StartSpawn(true);
  Seconds(12);
  EXPECT_EQ(live->GetWeaponList().size(), 3u);
  // Carrying one weapon leaves two loose, which is below the cap, and the overdue drop starts at
  // 12 s instead of waiting for another gap.
  c.hand->EquipWeapon(a);
  Seconds(0.1f);
  EXPECT_NEAR(d->lastSpawnTime, 12, 0.05f) << "held back drops follow as soon as one is taken";
  Seconds(3);
  // The list still holds the carried weapon: two loose, one carried and one new make four. The cap
  // therefore counts loose weapons and not the length of this list.
  EXPECT_EQ(live->GetWeaponList().size(), 4u);
}

TEST_F(SpawnTest, EveryPointIsUsedOncePerPass) {
  auto* d = Dropper(4);
  for (int pass = 0; pass < 3; ++pass) {
    std::set<int> seen;
    // A set drops repeats, so four draws fill it with four indices only if no point came up twice.
    for (int i = 0; i < 4; ++i) seen.insert(d->TakeSpawnIndex());
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3})) << "pass " << pass;
  }
  // Three full passes have just ended, so this drop opens a new one. It uses up point 0 and leaves
  // three draws in the pass.
  d->SpawnPrimary(Template(1), std::nullopt);
  std::set<int> rest;
  for (int i = 0; i < 3; ++i) rest.insert(d->TakeSpawnIndex());
  EXPECT_EQ(rest, (std::set<int>{1, 2, 3})) << "the primary drop takes point 0 out of the pass";
}

TEST_F(SpawnTest, NoDropAboveTheLevelAllowance) {
  auto* d = Dropper(1);
  std::vector<sb::Weapon*> list;
  for (int id = 0; id <= 15; ++id) list.push_back(Template(id));
  d->SetWeaponList(list);
  // The draw is random, so it is repeated 300 times. Half of the sixteen ids lie above 7, the
  // highest that level 3 may get.
  for (int i = 0; i < 300; ++i) EXPECT_LE(d->DrawWeapon(3)->WeaponIdentifier.weaponId, 7);
  // With no id low enough the draw has to give up and return null, so callers must be ready for
  // that.
  d->SetWeaponList({Template(30), Template(40)});
  EXPECT_EQ(d->DrawWeapon(1), nullptr) << "nothing qualifies: no drop, and no endless drawing";
}

TEST_F(SpawnTest, AFixedPointRespawnsOnceItsWeaponIsCarriedAway) {
  sb::GameData::Of(*scene).SetWeaponPool({Template(4)});
  eng::Object* o = scene->CreateObject("fixed point");
  auto* point = o->AddComponent<sb::AutoSpawnWeapon>();
  point->weaponID = 99;  // unknown: the catalogue's first weapon
  point->spawnDelay = 2;
  point->distanceRespawn = 20;
  point->CanSpawn = true;
  // The clock from here: nothing at 1.9 s, at 2.1 s a copy that exists but is still inactive, and
  // at 5.2 s an active weapon once its 3 s are over.
  Seconds(1.9f);
  EXPECT_FALSE(point->lastWeapon) << "not before its delay";
  Seconds(0.2f);
  ASSERT_TRUE(point->lastWeapon);
  EXPECT_FALSE(point->lastWeapon->gameObject()->activeSelf());
  Seconds(3.1f);
  EXPECT_TRUE(point->lastWeapon->gameObject()->activeSelf());
  sb::Weapon* first = point->lastWeapon.get();
  Seconds(5);
  EXPECT_EQ(point->lastWeapon.get(), first) << "nothing more while it lies at the point";
  // Both the transform and the physics body are moved, so that the two agree on the new place. At
  // 50 units the weapon is beyond `distanceRespawn`, and the replacement comes within two steps,
  // without another 2 s delay.
  first->transform()->SetPosition(Vec2(50, 0));
  first->rb2D->SetPosition({50, 0});
  Step(2);
  EXPECT_NE(point->lastWeapon.get(), first);
  EXPECT_EQ(point->lastWeapon->WeaponIdentifier.weaponId, 4);
}

TEST_F(SpawnTest, TheCatalogueOrderShopThenSeasonPassThenIncluded) {
  using O = sb::ItemOrigin;
  using C = sb::CurrencyType;
  sb::Weapon* included = Template(0, O::Included, {C::Coin, 0});
  sb::Weapon* pass = Template(9, O::BattlePass, {C::Gem, 10});
  sb::Weapon* gem = Template(8, O::Shop, {C::Gem, 5});
  sb::Weapon* dear = Template(3, O::Shop, {C::Coin, 900});
  sb::Weapon* cheap = Template(2, O::Shop, {C::Coin, 100});
  // The pool is handed over out of order and is sorted on the way in. Origin counts first, then
  // currency, then price: the gem weapon at 5 comes after the coin weapon at 900.
  sb::GameData::Of(*scene).SetWeaponPool({included, pass, gem, dear, cheap});
  EXPECT_EQ(sb::GameData::Of(*scene).weaponPool, (std::vector<sb::Weapon*>{cheap, dear, gem, pass, included}));
  EXPECT_EQ(sb::SortWeapon().Compare(cheap, nullptr), 0);
  // Equal origin, currency and price compare as 0 even though the ids, 3 and 5, differ.
  EXPECT_EQ(sb::SortWeapon().Compare(dear, Template(5, O::Shop, {C::Coin, 900})), 0);
  EXPECT_EQ(sb::GameData::Of(*scene).GetSpawnListWeapon(), (std::vector<sb::Weapon*>{cheap, dear, gem}));
  EXPECT_EQ(sb::GameData::Of(*scene).GetWeapon(8), gem);
  EXPECT_EQ(sb::GameData::Of(*scene).GetWeapon(77), cheap) << "an unknown id falls back to the first";
  // Unlike `GetWeapon`, the identifier lookup has no fallback, so callers must check for null.
  EXPECT_EQ(sb::GameData::Of(*scene).GetWeaponIdentifier(77), nullptr);
}

TEST_F(SpawnTest, TrialWeaponsAreDrawnFromTheWeaponsNotOwned) {
  sb::Weapon* included = Template(0, sb::ItemOrigin::Included);
  sb::Weapon* a = Template(1), *b = Template(2), *owned = Template(3);
  sb::GameData::Of(*scene).SetWeaponPool({included, a, b, owned});
  sb::UserData::Of(*scene).UnlockWeapon(3);

  // Three are asked for but only two qualify: the included weapon counts as owned and id 3 has
  // been unlocked. The result is then shorter than the request and holds no repeats.
  auto two = sb::GameData::Of(*scene).GetRandomNotOwnerWeaponList(3);
  ASSERT_TRUE(two);
  std::set<sb::Weapon*> got(two->begin(), two->end());
  EXPECT_EQ(two->size(), 2u);
  EXPECT_EQ(got, (std::set<sb::Weapon*>{a, b}));
  EXPECT_EQ(sb::GameData::Of(*scene).GetRandomNotOwnerWeaponList(1)->size(), 1u);
  // Asking for none gives an empty list, which is not the same as the missing list returned below
  // when nothing is left to draw from.
  EXPECT_TRUE(sb::GameData::Of(*scene).GetRandomNotOwnerWeaponList(0)->empty());

  sb::UserData::Of(*scene).UnlockWeapon(1);
  sb::UserData::Of(*scene).UnlockWeapon(2);
  EXPECT_FALSE(sb::GameData::Of(*scene).GetRandomNotOwnerWeaponList(3)) << "none when every weapon is owned";
}

TEST_F(SpawnTest, TheSaveDataSeesTheCatalogue) {
  sb::Weapon* included = Template(0, sb::ItemOrigin::Included);
  sb::Weapon* rifle = Template(5);
  rifle->Property = Property({Fixed(WeaponParameterType::ShootingRate, 3), Fixed(WeaponParameterType::Damage, 9)});
  sb::GameData::Of(*scene).SetWeaponPool({rifle, included});
  EXPECT_TRUE(sb::UserData::Of(*scene).IsHasWeapon(0)) << "every player owns an included weapon";
  EXPECT_FALSE(sb::UserData::Of(*scene).IsHasWeapon(5));
  EXPECT_FALSE(sb::UserData::Of(*scene).IsHasWeapon(42)) << "an id the catalogue does not hold";
  int unlocked = 0;
  // The event sits on the catalogue's own template, so it fires only if the save data finds the
  // weapon through the catalogue.
  auto sub = rifle->WeaponIdentifier.onUnlock.Subscribe([&] { ++unlocked; });
  sb::UserData::Of(*scene).UnlockWeapon(5);
  EXPECT_EQ(unlocked, 1);
  using D = sb::WeaponParameterData;
  // Upgrade levels of a freshly unlocked weapon start at 0, one entry for each row of its table.
  EXPECT_EQ(sb::UserData::Of(*scene).GetWeaponParameterDatas(5),
            (std::vector<D>{D(WeaponParameterType::ShootingRate, 0), D(WeaponParameterType::Damage, 0)}))
      << "the saved levels follow the table's order";
}

}  // namespace
}  // namespace weapons_test
