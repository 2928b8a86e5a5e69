/*
 * Exercises the player's save data through the shared economy fixture: inventory, outfits, money,
 * season pass, and the bags that deal arenas and styles. Tests change something through `save`,
 * then look at it from several sides: the getter, the raw value in `store`, the inventory file,
 * and the events raised. Weapons live in the inventory file, which is read again after a save,
 * while the other values are entries in the store. Several getters check what is stored against
 * ownership, the catalogue or a range, so the raw value and the value read can differ on purpose.
 * Restart() stands between writing and reading where a value has to outlast the session.
 */
#include "game/economy/UserData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "economy/EconomyFixture.h"
#include "game/economy/SaveKeys.h"

namespace sbtest {
namespace {

using sb::UserData;
using P = WeaponParameterType;
namespace fs = std::filesystem;


// Counts how often an event is raised while the counter lives.
struct Counter {
  int n = 0;
  eng::Subscription sub;
  // The callback holds `this`, so a counter has to stay where it was built; a copy or a move would
  // leave the count going to the old object.
  explicit Counter(eng::Event<>& e) : sub(e.Subscribe([this] { ++n; })) {}
};

TEST_F(EconomyTest, AFreshInstallReadsTheDefaultsAndTheFirstInventoryAccessCreatesTheFile) {
  EXPECT_EQ(save->Coin(), 0);
  EXPECT_EQ(save->Gem(), 0);
  EXPECT_EQ(save->CurrentLevel(), 1);
  EXPECT_EQ(save->BattlePassPoint(), 0);
  EXPECT_EQ(save->BattlePassLevel(), 0);
  EXPECT_EQ(save->BattlePassUpgradeDateTime(), sb::SaveValues::kDefaultDay);
  EXPECT_FALSE(save->ShowDamage());
  EXPECT_FALSE(save->Vibration());
  // -1 stands for nothing worn in that slot, since 0 could be an id.
  for (EquipmentType slot : {EquipmentType::Hat, EquipmentType::Coat, EquipmentType::Gloves, EquipmentType::Shoes}) {
    EXPECT_EQ(save->EquippingEquipmentID(slot), -1);
    EXPECT_TRUE(save->GetUnlockedEquipmentsId(slot).empty());
  }
  // Reading the chosen weapon asks about ownership, which is the first inventory access.
  EXPECT_FALSE(fs::exists(dir.path() / "Save Data"));
  EXPECT_EQ(save->EquippingWeaponID(), 0);

  auto onDisk = InventoryOnDisk();
  ASSERT_TRUE(onDisk.has_value());
  // The starter weapon was just read as chosen, yet it has no record: the new file holds an empty
  // inventory.
  EXPECT_TRUE(onDisk->WeaponSaveDatas.empty());
  EXPECT_FALSE(save->DataChange());
  EXPECT_TRUE(log.empty());
}

TEST_F(EconomyTest, StarterAndIncludedWeaponsAreOwnedWithoutARecordUntilTheFirstUpgrade) {
  for (FakeIdentifier* w : {&starter, &included}) {
    EXPECT_TRUE(save->IsHasWeapon(*w)) << w->weaponId;
    EXPECT_TRUE(save->IsHasWeapon(w->weaponId));
    // With no record to look in, a parameter's level reads 0 instead of failing.
    EXPECT_EQ(save->GetLevelOfParameter(*w, P::Damage), 0);
  }
  EXPECT_FALSE(save->IsHasWeapon(rifle));
  EXPECT_FALSE(save->IsHasWeapon(rocket));
  EXPECT_TRUE(save->GetInventoryData().WeaponSaveDatas.empty());

  Counter upgraded(save->OnUpgradeWeaponParameter);
  save->UpgradeParameter(included, P::Recoil);
  EXPECT_EQ(upgraded.n, 1);
  EXPECT_EQ(save->GetLevelOfParameter(included, P::Recoil), 1);
  EXPECT_EQ(save->GetLevelOfParameter(included, P::Damage), 0);

  // The first upgrade creates the record with all the weapon's parameters at 0 and then raises the
  // chosen one, so Recoil is at 1 beside two zeros.
  const sb::InventoryData expected{{sb::WeaponSaveData(1, {{P::Damage, 0}, {P::Recoil, 1}, {P::ShootingRate, 0}})}};
  EXPECT_EQ(InventoryOnDisk(), expected);

  // The second upgrade raises the same record; an unowned weapon is not upgraded.
  save->UpgradeParameter(included, P::Recoil);
  save->UpgradeParameter(rifle, P::Damage);
  EXPECT_EQ(upgraded.n, 2);
  ASSERT_EQ(save->GetInventoryData().WeaponSaveDatas.size(), 1u);
  EXPECT_EQ(save->GetLevelOfParameter(included, P::Recoil), 2);
  EXPECT_EQ(save->GetLevelOfParameter(rifle, P::Damage), 0);

  EXPECT_EQ(save->GetWeaponParameterDatas(1),
            (std::vector<sb::WeaponParameterData>{{P::Damage, 0}, {P::Recoil, 2}, {P::ShootingRate, 0}}));
}

TEST_F(EconomyTest, UnlockingAddsOneRecordInParameterOrderAndUnlockingAgainDoesNothing) {
  // Counts by hand instead of with a Counter, because the callback also has to look at the
  // inventory at the moment it is told.
  int unlocks = 0;
  auto sub = rifle.onUnlock.Subscribe([&] {
    ++unlocks;
    EXPECT_TRUE(save->IsHasWeapon(rifle));  // stored before the callback
  });
  Counter includedUnlocks(included.onUnlock);

  save->UnlockWeapon(included);  // already owned
  EXPECT_EQ(includedUnlocks.n, 0);
  EXPECT_TRUE(save->GetInventoryData().WeaponSaveDatas.empty());

  save->UnlockWeapon(rifle);
  save->UnlockWeapon(rifle);
  // The same rifle by its id. The three calls together must give one callback and one record.
  save->UnlockWeapon(5);
  EXPECT_EQ(unlocks, 1);
  // The entries follow the weapon's own list of parameters, and the comparison depends on that
  // order.
  const sb::InventoryData expected{{sb::WeaponSaveData(5, {{P::ShootingRate, 0}, {P::Damage, 0}, {P::Accurate, 0}})}};
  EXPECT_EQ(save->GetInventoryData(), expected);
  EXPECT_EQ(InventoryOnDisk(), expected);

  // By id: the catalogue's identifier is told; an unknown id is neither owned nor unlocked.
  save->UnlockWeapon(7);
  EXPECT_TRUE(save->IsHasWeapon(rocket));
  save->UnlockWeapon(99);
  EXPECT_FALSE(save->IsHasWeapon(99));
  EXPECT_EQ(save->GetInventoryData().WeaponSaveDatas.size(), 2u);

  // Weapons 0 and 1 are listed without a record, 5 and 7 through theirs; 99 left no trace.
  EXPECT_EQ(save->GetOwnerWeaponIds(), (std::vector<int>{0, 1, 5, 7}));
}

TEST_F(EconomyTest, WeaponsAndUpgradesSurviveARestart) {
  save->UnlockWeapon(rifle);
  save->UpgradeParameter(rifle, P::Accurate);
  save->UpgradeParameter(rifle, P::Accurate);
  // This gives the starter a record too. It is then owned on two grounds, and the list of owned
  // ids below must still name it once.
  save->UpgradeParameter(starter, P::Ammo);
  save->SetEquippingWeaponID(5);

  Restart();
  EXPECT_EQ(save->EquippingWeaponID(), 5);
  EXPECT_EQ(save->GetLevelOfParameter(rifle, P::Accurate), 2);
  EXPECT_EQ(save->GetLevelOfParameter(starter, P::Ammo), 1);
  EXPECT_EQ(save->GetOwnerWeaponIds(), (std::vector<int>{0, 1, 5}));
}

TEST_F(EconomyTest, EachSaveIsReadBackFromTheFileAtTheNextAccess) {
  save->UnlockWeapon(rifle);
  // Someone else's bytes at the path after the save: the next access sees them.
  const sb::InventoryData other{{sb::WeaponSaveData(7, {{P::Damage, 3}})}};
  // Writes past `save`, which is not told. The unlock above was a save, and that alone makes the
  // next access load the file.
  ASSERT_TRUE(sb::SerializationManager::Save(InventoryPath().parent_path(), "InventoryData", other));
  EXPECT_EQ(save->GetInventoryData(), other);
  // The loaded inventory replaces the one in memory and is not merged with it: only weapon 7 is
  // left, so the rifle is gone.
  EXPECT_FALSE(save->IsHasWeapon(rifle));

  // Without a save in between, the copy in memory stands.
  ASSERT_TRUE(sb::SerializationManager::Save(InventoryPath().parent_path(), "InventoryData", sb::InventoryData{}));
  EXPECT_EQ(save->GetInventoryData(), other);
}

TEST_F(EconomyTest, TheLastRecordOfAWeaponCountsAndAMissingParameterReadsZero) {
  // Written before anything touches the inventory, so the first access loads this file instead of
  // creating an empty one. Weapon 5 has two records, and the second has two entries for Damage.
  ASSERT_TRUE(sb::SerializationManager::Save(
      InventoryPath().parent_path(), "InventoryData",
      sb::InventoryData{{sb::WeaponSaveData(5, {{P::Damage, 1}}), sb::WeaponSaveData(5, {{P::Damage, 4}, {P::Damage, 6}})}}));
  EXPECT_EQ(save->GetLevelOfParameter(rifle, P::Damage), 4);  // the first entry of that type
  EXPECT_EQ(save->GetLevelOfParameter(rifle, P::Accurate), 0);

  Counter upgraded(save->OnUpgradeWeaponParameter);
  // Reading takes the first Damage entry of the last record, but upgrading raises every one in it:
  // 4 becomes 5 and 6 becomes 7. The earlier record keeps its 1.
  save->UpgradeParameter(rifle, P::Damage);
  save->UpgradeParameter(rifle, P::Accurate);  // no such entry: nothing rises, still saved
  EXPECT_EQ(upgraded.n, 2);
  const sb::InventoryData expected{{sb::WeaponSaveData(5, {{P::Damage, 1}}),
                                    sb::WeaponSaveData(5, {{P::Damage, 5}, {P::Damage, 7}})}};
  EXPECT_EQ(InventoryOnDisk(), expected);
}

TEST_F(EconomyTest, ChosenWeaponThatIsNotOwnedReadsZero) {
  Counter equipped(save->OnEquipWeapon);
  // The choice is stored and told without asking about ownership. The check comes on reading,
  // which falls back to weapon 0 and leaves the stored 5 alone.
  save->SetEquippingWeaponID(5);
  EXPECT_EQ(equipped.n, 1);
  EXPECT_EQ(store.GetInt(sb::SaveKeys::EquippingWeaponID), 5);
  EXPECT_EQ(save->EquippingWeaponID(), 0);
  save->SetEquippingWeaponID(1);
  EXPECT_EQ(save->EquippingWeaponID(), 1);
  save->SetEquippingWeaponID(99);  // not in the catalogue
  EXPECT_EQ(save->EquippingWeaponID(), 0);
}

TEST_F(EconomyTest, OutfitsAreStoredOnceAndWornOnlyWhenOwned) {
  Counter unlocked(save->OnUnlockEquipment);
  save->UnlockEquipment(EquipmentType::Hat, 2);
  save->UnlockEquipment(EquipmentType::Hat, 2);
  save->UnlockEquipment(EquipmentType::Hat, 5);
  save->UnlockEquipment(EquipmentType::Hat, 7);
  // Four calls, four callbacks: the event is raised for the repeated hat 2 as well, though the
  // list below holds it once.
  EXPECT_EQ(unlocked.n, 4);
  EXPECT_EQ(store.GetString("UnlockedHats"), "2,5,7,");
  EXPECT_EQ(save->UnlockedHats(), (std::vector<int>{2, 5, 7}));
  EXPECT_TRUE(save->UnlockedCoats().empty());

  // A slot outside the four raises the callback but stores nothing.
  save->UnlockEquipment(static_cast<EquipmentType>(4), 2);
  EXPECT_EQ(unlocked.n, 5);
  EXPECT_TRUE(save->GetUnlockedEquipmentsId(static_cast<EquipmentType>(4)).empty());
  EXPECT_FALSE(save->IsHasEquipment(static_cast<EquipmentType>(4), 2));

  EXPECT_TRUE(save->IsHasEquipment(EquipmentType::Hat, 100));   // included, no list entry
  EXPECT_FALSE(save->IsHasEquipment(EquipmentType::Shoes, 3));  // season pass, not granted
  // Setting the list directly skips the unlock path, so it can hold an id that the catalogue
  // lacks. Ownership needs both: 3 is granted and known, 42 is only granted.
  save->SetUnlockedShoes(std::vector<int>{3, 42});
  EXPECT_TRUE(save->IsHasEquipment(EquipmentType::Shoes, 3));
  EXPECT_FALSE(save->IsHasEquipment(EquipmentType::Shoes, 42));  // not in the catalogue

  // Records what was put on, and checks inside the callback that the store already holds the new
  // id.
  std::vector<std::pair<EquipmentType, int>> dressed;
  auto sub = save->onEquipEquipment.Subscribe([&](EquipmentType t, int id) {
    dressed.emplace_back(t, id);
    EXPECT_EQ(store.GetInt(sb::SaveKeys::EquippingID(t)), id);
  });
  save->SetEquippingCoatID(9);  // not owned: stored, reads -1
  EXPECT_EQ(store.GetInt("EquippingCoatID"), 9);
  EXPECT_EQ(save->EquippingCoatID(), -1);
  save->SetEquippingHatID(5);
  EXPECT_EQ(save->EquippingHatID(), 5);
  // Taking hat 5 off the list makes the worn hat read -1, but raises no equip event: `dressed`
  // below still has just the two entries.
  save->SetUnlockedHats(std::vector<int>{2});  // no longer owned
  EXPECT_EQ(save->EquippingHatID(), -1);
  EXPECT_EQ(dressed, (std::vector<std::pair<EquipmentType, int>>{{EquipmentType::Coat, 9}, {EquipmentType::Hat, 5}}));
}

TEST_F(EconomyTest, SpendingSucceedsUpToExactlyTheBalance) {
  struct Case {
    sb::CurrencyType type;
    int64_t balance, price;
    bool spent;
    int64_t left;
  } cases[] = {
      {sb::CurrencyType::Coin, 500, 500, true, 0},
      {sb::CurrencyType::Coin, 500, 501, false, 500},
      {sb::CurrencyType::Coin, 500, 0, true, 500},
      {sb::CurrencyType::Gem, 500, 500, true, 0},
      {sb::CurrencyType::Gem, 500, 501, false, 500},
      {sb::CurrencyType::Gem, 6000000000, 5000000000, true, 1000000000},
  };
  for (const Case& c : cases) {
    bool coin = c.type == sb::CurrencyType::Coin;
    // The balance is set before the counters subscribe, so they count only what the purchase
    // raises.
    coin ? save->SetCoin(c.balance) : save->SetGem(c.balance);
    Counter changed(coin ? save->OnCoinChange : save->OnGemChange);
    Counter flashed(coin ? save->OnNotEnoughCoin : save->OnNotEnoughGem);
    EXPECT_EQ(save->CheckPriceAndSpent({c.type, c.price}), c.spent) << c.balance << " - " << c.price;
    EXPECT_EQ(coin ? save->Coin() : save->Gem(), c.left);
    // A price of 0 counts as a purchase too: the balance stays at 500 and the change event is
    // still raised.
    EXPECT_EQ(changed.n, c.spent ? 1 : 0);
    EXPECT_EQ(flashed.n, c.spent ? 0 : 1);
  }
  // An unknown currency is refused even at a price of 0, which either known one would accept.
  EXPECT_FALSE(save->CheckPriceAndSpent({static_cast<sb::CurrencyType>(2), 0}));
}

TEST_F(EconomyTest, EarningAddsTheAmountUnchangedAndTellsAfterStoring) {
  int64_t seen = -1;
  auto sub = save->OnCoinChange.Subscribe([&] { seen = save->Coin(); });
  save->EarnCurrency({sb::CurrencyType::Coin, 300});
  // A negative amount is not refused: 300 - 100 leaves the 200 expected below.
  save->EarnCurrency({sb::CurrencyType::Coin, -100});
  // More than a 32-bit int can hold, so a narrowing anywhere on the way would show.
  save->EarnCurrency({sb::CurrencyType::Gem, 4000000000});
  save->EarnCurrency({static_cast<sb::CurrencyType>(7), 50});
  EXPECT_EQ(save->Coin(), 200);
  EXPECT_EQ(seen, 200);
  EXPECT_EQ(save->Gem(), 4000000000);
  EXPECT_EQ(store.GetString("Gem"), "4000000000");
}

TEST_F(EconomyTest, SeasonPassPointsReadClampedAndTheLevelStopsAt29) {
  // The stored number is kept as given, and reading limits it to 0 through 4900. The level is one
  // per hundred points, so 2899 gives 28 and 250 gives 2, but it stops at 29: 4900 would otherwise
  // give 49.
  struct Case {
    int stored, point, level;
  } cases[] = {{5000, 4900, 29}, {4900, 4900, 29}, {2999, 2999, 29}, {2899, 2899, 28},
               {250, 250, 2},    {99, 99, 0},      {-5, 0, 0}};
  Counter changed(save->OnBattlePassPointChange);
  for (const Case& c : cases) {
    save->SetBattlePassPoint(c.stored);
    EXPECT_EQ(store.GetInt("BattlePassPoint"), c.stored);
    EXPECT_EQ(save->BattlePassPoint(), c.point) << c.stored;
    EXPECT_EQ(save->BattlePassLevel(), c.level) << c.stored;
  }
  // One event for each value set, even where the points read the same as before, as with 5000
  // followed by 4900.
  EXPECT_EQ(changed.n, static_cast<int>(std::size(cases)));
}

TEST_F(EconomyTest, TheStyleBagDealsEveryStyleOncePerCycle) {
  for (int cycle = 0; cycle < 4; ++cycle) {
    // A multiset, so that a style dealt twice shows up as a repeat instead of vanishing.
    std::multiset<int> dealt;
    for (int i = 0; i < UserData::StyleCount; ++i) dealt.insert(save->GetRandomMapStyleId());
    EXPECT_EQ(dealt, (std::multiset<int>{0, 1, 2, 3, 4})) << "cycle " << cycle;
    // The fifth draw leaves the bag empty; refilling waits for the next draw.
    EXPECT_EQ(store.GetString("StyleLeft"), "");
  }
  // The sixth draw starts a new cycle: four are left.
  save->GetRandomMapStyleId();
  EXPECT_EQ(sb::SaveValues::DecodeIdList(store.GetString("StyleLeft"), '_').size(), 4u);
}

TEST_F(EconomyTest, TheStyleDrawEndsEvenWithNoStyles) {
  // The bag deals more styles than a catalogue may have: a draw gives one that fits, or
  // none after one cycle when none can.
  for (int count : {0, 1, 3, UserData::StyleCount}) {
    // Twenty draws use up at least four bags of five. With a count of 1 only style 0 fits, so the
    // draw has to pass over the others and go on into a new bag.
    for (int i = 0; i < 20; ++i) {
      int style = save->DrawMapStyleIndex(count);
      if (count == 0) EXPECT_EQ(style, -1);
      else EXPECT_TRUE(style >= 0 && style < count) << style << " of " << count;
    }
  }
}

TEST_F(EconomyTest, TheBagInTheStoreCarriesOverARestart) {
  // Two arenas before the restart and two after. The pool has four, so the set is complete only if
  // the second pair comes from what the first left in the bag.
  std::set<int> dealt{save->GetRandomMapId(), save->GetRandomMapId()};
  Restart();
  dealt.insert(save->GetRandomMapId());
  dealt.insert(save->GetRandomMapId());
  EXPECT_EQ(dealt, (std::set<int>{10, 11, 12, 13}));
  // The easy arenas have a bag of their own, untouched by the draws above.
  std::set<int> easy{save->GetRandomEasyMapId(), save->GetRandomEasyMapId()};
  EXPECT_EQ(easy, (std::set<int>{20, 21}));
}

TEST_F(EconomyTest, BlankBagsAreRefilled) {
  // Each of these texts holds no usable id: nothing, separators, white space, or a part that is
  // not a number. The draw has to fill the bag first, and then leaves four of the five styles in
  // it.
  for (const char* stored : {"", "_", "__", " _\t_ ", "x_"}) {
    store.SetString("StyleLeft", stored);
    int id = save->GetRandomMapStyleId();
    EXPECT_GE(id, 0) << '"' << stored << '"';
    EXPECT_LT(id, UserData::StyleCount);
    EXPECT_EQ(sb::SaveValues::DecodeIdList(store.GetString("StyleLeft"), '_').size(), 4u) << '"' << stored << '"';
  }
  // An arena pool with nothing in it deals nothing instead of failing.
  catalogue.maps.clear();
  EXPECT_EQ(save->GetRandomMapId(), -1);
}

TEST_F(EconomyTest, ABagNeverDealsAnArenaTheCatalogueDoesNotHold) {
  // Left over from older content, or written by hand: 99 and 7 are no arenas now.
  struct Case {
    const char* key;
    const char* stored;
    std::set<int> allowed;
    // The draw that belongs to the key, as a member pointer, so one loop covers all three bags.
    int (UserData::*deal)();
  } cases[] = {
      {"MapLeft", "99_12_", {10, 11, 12, 13}, &UserData::GetRandomMapId},
      {"MapLeft", "99_", {10, 11, 12, 13}, &UserData::GetRandomMapId},
      {"EasyMapLeft", "7_7_21_", {20, 21}, &UserData::GetRandomEasyMapId},
      {"StyleLeft", "5_-1_", {0, 1, 2, 3, 4}, &UserData::GetRandomMapStyleId},
  };
  for (const Case& c : cases) {
    store.SetString(c.key, c.stored);
    // Six draws are more than any of these pools holds, so they run past the leftovers and into a
    // refilled bag. The unary * binds before .*, so the call is made on the object `save` points
    // to.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(c.allowed.count((*save.*c.deal)()), 1u) << c.key << " = " << c.stored;
  }
  store.SetString("MapLeft", "99_12_");
  EXPECT_EQ(save->GetRandomMapId(), 12) << "a known id left in the bag is still dealt first";
}

TEST_F(EconomyTest, ValuesThatDoNotParseReadAsTheDefaultsWithOneLogLine) {
  store.SetString("Coin", "12abc");
  store.SetString("UnlockedHats", "2,x,7,");
  store.SetString("BattlePassUpgradeDateTime", "31:2:2024");
  store.SetString("StyleLeft", "3_q_");
  // Three rounds of the same reads, since a bad value must be logged the first time and not again.
  // Only the bad part of the list is lost: \"x\" goes, 2 and 7 stay.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(save->Coin(), 0);
    EXPECT_EQ(save->UnlockedHats(), (std::vector<int>{2, 7}));
    EXPECT_EQ(save->BattlePassUpgradeDateTime(), sb::SaveValues::kDefaultDay);
  }
  // The one id left after the bad part is dropped, so the draw is certain despite the shuffled
  // bag.
  EXPECT_EQ(save->GetRandomMapStyleId(), 3);
  EXPECT_EQ(LinesContaining("12abc"), 1u);
  EXPECT_EQ(LinesContaining("\"x\""), 1u);
  EXPECT_EQ(LinesContaining("31:2:2024"), 1u);
  EXPECT_EQ(LinesContaining("\"q\""), 1u);
  // One line for each of the four bad values, and none besides.
  EXPECT_EQ(log.size(), 4u);

  // Spending on an unreadable balance spends from 0 and writes a sound value back.
  save->EarnCurrency({sb::CurrencyType::Coin, 20});
  EXPECT_EQ(store.GetString("Coin"), "20");
}

TEST_F(EconomyTest, OtherValuesRoundTrip) {
  save->SetCurrentLevel(12);
  save->SetShowDamage(true);
  save->SetVibration(false);
  save->SetBattlePassUpgradeDateTime(std::chrono::year{2024} / 3 / 5);
  EXPECT_EQ(save->CurrentLevel(), 12);
  EXPECT_TRUE(save->ShowDamage());
  // The store has no flags of its own here: they are kept as the integers 1 and 0.
  EXPECT_EQ(store.GetInt("ShowDamage"), 1);
  EXPECT_EQ(store.GetInt("Vibration"), 0);
  EXPECT_EQ(store.GetString("BattlePassUpgradeDateTime"), "5:3:2024");
  EXPECT_EQ(save->BattlePassUpgradeDateTime(), std::chrono::year{2024} / 3 / 5);
  store.SetInt("Vibration", 2);  // only 1 is true
  EXPECT_FALSE(save->Vibration());
}

}  // namespace
}  // namespace sbtest
