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

eng::Storage& Store() { return eng::DefaultStorage(); }

// Counts how often an event is raised while the counter lives.
struct Counter {
  int n = 0;
  eng::Subscription sub;
  explicit Counter(eng::Event<>& e) : sub(e.Subscribe([this] { ++n; })) {}
};

TEST_F(EconomyTest, AFreshInstallReadsTheDefaultsAndTheFirstInventoryAccessCreatesTheFile) {
  EXPECT_EQ(UserData::Coin(), 0);
  EXPECT_EQ(UserData::Gem(), 0);
  EXPECT_EQ(UserData::CurrentLevel(), 1);
  EXPECT_EQ(UserData::BattlePassPoint(), 0);
  EXPECT_EQ(UserData::BattlePassLevel(), 0);
  EXPECT_EQ(UserData::BattlePassUpgradeDateTime(), sb::SaveValues::kDefaultDay);
  EXPECT_FALSE(UserData::ShowDamage());
  EXPECT_FALSE(UserData::Vibration());
  for (EquipmentType slot : {EquipmentType::Hat, EquipmentType::Coat, EquipmentType::Gloves, EquipmentType::Shoes}) {
    EXPECT_EQ(UserData::EquippingEquipmentID(slot), -1);
    EXPECT_TRUE(UserData::GetUnlockedEquipmentsId(slot).empty());
  }
  // Reading the chosen weapon asks about ownership, which is the first inventory access.
  EXPECT_FALSE(fs::exists(dir.path() / "Save Data"));
  EXPECT_EQ(UserData::EquippingWeaponID(), 0);

  auto onDisk = InventoryOnDisk();
  ASSERT_TRUE(onDisk.has_value());
  EXPECT_TRUE(onDisk->WeaponSaveDatas.empty());
  EXPECT_FALSE(UserData::DataChange());
  EXPECT_TRUE(log.empty());
}

TEST_F(EconomyTest, StarterAndIncludedWeaponsAreOwnedWithoutARecordUntilTheFirstUpgrade) {
  for (FakeIdentifier* w : {&starter, &included}) {
    EXPECT_TRUE(UserData::IsHasWeapon(*w)) << w->weaponId;
    EXPECT_TRUE(UserData::IsHasWeapon(w->weaponId));
    EXPECT_EQ(UserData::GetLevelOfParameter(*w, P::Damage), 0);
  }
  EXPECT_FALSE(UserData::IsHasWeapon(rifle));
  EXPECT_FALSE(UserData::IsHasWeapon(rocket));
  EXPECT_TRUE(UserData::GetInventoryData().WeaponSaveDatas.empty());

  Counter upgraded(UserData::OnUpgradeWeaponParameter);
  UserData::UpgradeParameter(included, P::Recoil);
  EXPECT_EQ(upgraded.n, 1);
  EXPECT_EQ(UserData::GetLevelOfParameter(included, P::Recoil), 1);
  EXPECT_EQ(UserData::GetLevelOfParameter(included, P::Damage), 0);

  const sb::InventoryData expected{{sb::WeaponSaveData(1, {{P::Damage, 0}, {P::Recoil, 1}, {P::ShootingRate, 0}})}};
  EXPECT_EQ(InventoryOnDisk(), expected);

  // The second upgrade raises the same record; an unowned weapon is not upgraded.
  UserData::UpgradeParameter(included, P::Recoil);
  UserData::UpgradeParameter(rifle, P::Damage);
  EXPECT_EQ(upgraded.n, 2);
  ASSERT_EQ(UserData::GetInventoryData().WeaponSaveDatas.size(), 1u);
  EXPECT_EQ(UserData::GetLevelOfParameter(included, P::Recoil), 2);
  EXPECT_EQ(UserData::GetLevelOfParameter(rifle, P::Damage), 0);

  EXPECT_EQ(UserData::GetWeaponParameterDatas(1),
            (std::vector<sb::WeaponParameterData>{{P::Damage, 0}, {P::Recoil, 2}, {P::ShootingRate, 0}}));
}

TEST_F(EconomyTest, UnlockingAddsOneRecordInParameterOrderAndUnlockingAgainDoesNothing) {
  int unlocks = 0;
  auto sub = rifle.onUnlock.Subscribe([&] {
    ++unlocks;
    EXPECT_TRUE(UserData::IsHasWeapon(rifle));  // stored before the callback
  });
  Counter includedUnlocks(included.onUnlock);

  UserData::UnlockWeapon(included);  // already owned
  EXPECT_EQ(includedUnlocks.n, 0);
  EXPECT_TRUE(UserData::GetInventoryData().WeaponSaveDatas.empty());

  UserData::UnlockWeapon(rifle);
  UserData::UnlockWeapon(rifle);
  UserData::UnlockWeapon(5);
  EXPECT_EQ(unlocks, 1);
  const sb::InventoryData expected{{sb::WeaponSaveData(5, {{P::ShootingRate, 0}, {P::Damage, 0}, {P::Accurate, 0}})}};
  EXPECT_EQ(UserData::GetInventoryData(), expected);
  EXPECT_EQ(InventoryOnDisk(), expected);

  // By id: the catalogue's identifier is told; an unknown id is neither owned nor unlocked.
  UserData::UnlockWeapon(7);
  EXPECT_TRUE(UserData::IsHasWeapon(rocket));
  UserData::UnlockWeapon(99);
  EXPECT_FALSE(UserData::IsHasWeapon(99));
  EXPECT_EQ(UserData::GetInventoryData().WeaponSaveDatas.size(), 2u);

  EXPECT_EQ(UserData::GetOwnerWeaponIds(), (std::vector<int>{0, 1, 5, 7}));
}

TEST_F(EconomyTest, WeaponsAndUpgradesSurviveARestart) {
  UserData::UnlockWeapon(rifle);
  UserData::UpgradeParameter(rifle, P::Accurate);
  UserData::UpgradeParameter(rifle, P::Accurate);
  UserData::UpgradeParameter(starter, P::Ammo);
  UserData::SetEquippingWeaponID(5);

  Restart();
  EXPECT_EQ(UserData::EquippingWeaponID(), 5);
  EXPECT_EQ(UserData::GetLevelOfParameter(rifle, P::Accurate), 2);
  EXPECT_EQ(UserData::GetLevelOfParameter(starter, P::Ammo), 1);
  EXPECT_EQ(UserData::GetOwnerWeaponIds(), (std::vector<int>{0, 1, 5}));
}

TEST_F(EconomyTest, EachSaveIsReadBackFromTheFileAtTheNextAccess) {
  UserData::UnlockWeapon(rifle);
  // Someone else's bytes at the path after the save: the next access sees them.
  const sb::InventoryData other{{sb::WeaponSaveData(7, {{P::Damage, 3}})}};
  ASSERT_TRUE(sb::SerializationManager::Save("InventoryData", other));
  EXPECT_EQ(UserData::GetInventoryData(), other);
  EXPECT_FALSE(UserData::IsHasWeapon(rifle));

  // Without a save in between, the copy in memory stands.
  ASSERT_TRUE(sb::SerializationManager::Save("InventoryData", sb::InventoryData{}));
  EXPECT_EQ(UserData::GetInventoryData(), other);
}

TEST_F(EconomyTest, TheLastRecordOfAWeaponCountsAndAMissingParameterReadsZero) {
  ASSERT_TRUE(sb::SerializationManager::Save(
      "InventoryData", sb::InventoryData{{sb::WeaponSaveData(5, {{P::Damage, 1}}),
                                          sb::WeaponSaveData(5, {{P::Damage, 4}, {P::Damage, 6}})}}));
  EXPECT_EQ(UserData::GetLevelOfParameter(rifle, P::Damage), 4);  // the first entry of that type
  EXPECT_EQ(UserData::GetLevelOfParameter(rifle, P::Accurate), 0);

  Counter upgraded(UserData::OnUpgradeWeaponParameter);
  UserData::UpgradeParameter(rifle, P::Damage);
  UserData::UpgradeParameter(rifle, P::Accurate);  // no such entry: nothing rises, still saved
  EXPECT_EQ(upgraded.n, 2);
  const sb::InventoryData expected{{sb::WeaponSaveData(5, {{P::Damage, 1}}),
                                    sb::WeaponSaveData(5, {{P::Damage, 5}, {P::Damage, 7}})}};
  EXPECT_EQ(InventoryOnDisk(), expected);
}

TEST_F(EconomyTest, ChosenWeaponThatIsNotOwnedReadsZero) {
  Counter equipped(UserData::OnEquipWeapon);
  UserData::SetEquippingWeaponID(5);
  EXPECT_EQ(equipped.n, 1);
  EXPECT_EQ(Store().GetInt(sb::SaveKeys::EquippingWeaponID), 5);
  EXPECT_EQ(UserData::EquippingWeaponID(), 0);
  UserData::SetEquippingWeaponID(1);
  EXPECT_EQ(UserData::EquippingWeaponID(), 1);
  UserData::SetEquippingWeaponID(99);  // not in the catalogue
  EXPECT_EQ(UserData::EquippingWeaponID(), 0);
}

TEST_F(EconomyTest, OutfitsAreStoredOnceAndWornOnlyWhenOwned) {
  Counter unlocked(UserData::OnUnlockEquipment);
  UserData::UnlockEquipment(EquipmentType::Hat, 2);
  UserData::UnlockEquipment(EquipmentType::Hat, 2);
  UserData::UnlockEquipment(EquipmentType::Hat, 5);
  UserData::UnlockEquipment(EquipmentType::Hat, 7);
  EXPECT_EQ(unlocked.n, 4);
  EXPECT_EQ(Store().GetString("UnlockedHats"), "2,5,7,");
  EXPECT_EQ(UserData::UnlockedHats(), (std::vector<int>{2, 5, 7}));
  EXPECT_TRUE(UserData::UnlockedCoats().empty());

  // A slot outside the four raises the callback but stores nothing.
  UserData::UnlockEquipment(static_cast<EquipmentType>(4), 2);
  EXPECT_EQ(unlocked.n, 5);
  EXPECT_TRUE(UserData::GetUnlockedEquipmentsId(static_cast<EquipmentType>(4)).empty());
  EXPECT_FALSE(UserData::IsHasEquipment(static_cast<EquipmentType>(4), 2));

  EXPECT_TRUE(UserData::IsHasEquipment(EquipmentType::Hat, 100));   // included, no list entry
  EXPECT_FALSE(UserData::IsHasEquipment(EquipmentType::Shoes, 3));  // season pass, not granted
  UserData::SetUnlockedShoes(std::vector<int>{3, 42});
  EXPECT_TRUE(UserData::IsHasEquipment(EquipmentType::Shoes, 3));
  EXPECT_FALSE(UserData::IsHasEquipment(EquipmentType::Shoes, 42));  // not in the catalogue

  std::vector<std::pair<EquipmentType, int>> dressed;
  auto sub = UserData::onEquipEquipment.Subscribe([&](EquipmentType t, int id) {
    dressed.emplace_back(t, id);
    EXPECT_EQ(Store().GetInt(sb::SaveKeys::EquippingID(t)), id);
  });
  UserData::SetEquippingCoatID(9);  // not owned: stored, reads -1
  EXPECT_EQ(Store().GetInt("EquippingCoatID"), 9);
  EXPECT_EQ(UserData::EquippingCoatID(), -1);
  UserData::SetEquippingHatID(5);
  EXPECT_EQ(UserData::EquippingHatID(), 5);
  UserData::SetUnlockedHats(std::vector<int>{2});  // no longer owned
  EXPECT_EQ(UserData::EquippingHatID(), -1);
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
    coin ? UserData::SetCoin(c.balance) : UserData::SetGem(c.balance);
    Counter changed(coin ? UserData::OnCoinChange : UserData::OnGemChange);
    Counter flashed(coin ? UserData::OnNotEnoughCoin : UserData::OnNotEnoughGem);
    EXPECT_EQ(UserData::CheckPriceAndSpent({c.type, c.price}), c.spent) << c.balance << " - " << c.price;
    EXPECT_EQ(coin ? UserData::Coin() : UserData::Gem(), c.left);
    EXPECT_EQ(changed.n, c.spent ? 1 : 0);
    EXPECT_EQ(flashed.n, c.spent ? 0 : 1);
  }
  EXPECT_FALSE(UserData::CheckPriceAndSpent({static_cast<sb::CurrencyType>(2), 0}));
}

TEST_F(EconomyTest, EarningAddsTheAmountUnchangedAndTellsAfterStoring) {
  int64_t seen = -1;
  auto sub = UserData::OnCoinChange.Subscribe([&] { seen = UserData::Coin(); });
  UserData::EarnCurrency({sb::CurrencyType::Coin, 300});
  UserData::EarnCurrency({sb::CurrencyType::Coin, -100});
  UserData::EarnCurrency({sb::CurrencyType::Gem, 4000000000});
  UserData::EarnCurrency({static_cast<sb::CurrencyType>(7), 50});
  EXPECT_EQ(UserData::Coin(), 200);
  EXPECT_EQ(seen, 200);
  EXPECT_EQ(UserData::Gem(), 4000000000);
  EXPECT_EQ(Store().GetString("Gem"), "4000000000");
}

TEST_F(EconomyTest, SeasonPassPointsReadClampedAndTheLevelStopsAt29) {
  struct Case {
    int stored, point, level;
  } cases[] = {{5000, 4900, 29}, {4900, 4900, 29}, {2999, 2999, 29}, {2899, 2899, 28},
               {250, 250, 2},    {99, 99, 0},      {-5, 0, 0}};
  Counter changed(UserData::OnBattlePassPointChange);
  for (const Case& c : cases) {
    UserData::SetBattlePassPoint(c.stored);
    EXPECT_EQ(Store().GetInt("BattlePassPoint"), c.stored);
    EXPECT_EQ(UserData::BattlePassPoint(), c.point) << c.stored;
    EXPECT_EQ(UserData::BattlePassLevel(), c.level) << c.stored;
  }
  EXPECT_EQ(changed.n, static_cast<int>(std::size(cases)));
}

TEST_F(EconomyTest, TheStyleBagDealsEveryStyleOncePerCycle) {
  for (int cycle = 0; cycle < 4; ++cycle) {
    std::multiset<int> dealt;
    for (int i = 0; i < UserData::StyleCount; ++i) dealt.insert(UserData::GetRandomMapStyleId());
    EXPECT_EQ(dealt, (std::multiset<int>{0, 1, 2, 3, 4})) << "cycle " << cycle;
    EXPECT_EQ(Store().GetString("StyleLeft"), "");
  }
  // The sixth draw starts a new cycle: four are left.
  UserData::GetRandomMapStyleId();
  EXPECT_EQ(sb::SaveValues::DecodeIdList(Store().GetString("StyleLeft"), '_').size(), 4u);
}

TEST_F(EconomyTest, TheBagInTheStoreCarriesOverARestart) {
  std::set<int> dealt{UserData::GetRandomMapId(), UserData::GetRandomMapId()};
  Restart();
  dealt.insert(UserData::GetRandomMapId());
  dealt.insert(UserData::GetRandomMapId());
  EXPECT_EQ(dealt, (std::set<int>{10, 11, 12, 13}));
  std::set<int> easy{UserData::GetRandomEasyMapId(), UserData::GetRandomEasyMapId()};
  EXPECT_EQ(easy, (std::set<int>{20, 21}));
}

TEST_F(EconomyTest, BlankBagsAreRefilled) {
  for (const char* stored : {"", "_", "__", " _\t_ ", "x_"}) {
    Store().SetString("StyleLeft", stored);
    int id = UserData::GetRandomMapStyleId();
    EXPECT_GE(id, 0) << '"' << stored << '"';
    EXPECT_LT(id, UserData::StyleCount);
    EXPECT_EQ(sb::SaveValues::DecodeIdList(Store().GetString("StyleLeft"), '_').size(), 4u) << '"' << stored << '"';
  }
  // An arena pool with nothing in it deals nothing instead of failing.
  catalogue.maps.clear();
  EXPECT_EQ(UserData::GetRandomMapId(), -1);
}

TEST_F(EconomyTest, ABagNeverDealsAnArenaTheCatalogueDoesNotHold) {
  // Left over from older content, or written by hand: 99 and 7 are no arenas now.
  struct Case {
    const char* key;
    const char* stored;
    std::set<int> allowed;
    int (*deal)();
  } cases[] = {
      {"MapLeft", "99_12_", {10, 11, 12, 13}, &UserData::GetRandomMapId},
      {"MapLeft", "99_", {10, 11, 12, 13}, &UserData::GetRandomMapId},
      {"EasyMapLeft", "7_7_21_", {20, 21}, &UserData::GetRandomEasyMapId},
      {"StyleLeft", "5_-1_", {0, 1, 2, 3, 4}, &UserData::GetRandomMapStyleId},
  };
  for (const Case& c : cases) {
    Store().SetString(c.key, c.stored);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(c.allowed.count(c.deal()), 1u) << c.key << " = " << c.stored;
  }
  Store().SetString("MapLeft", "99_12_");
  EXPECT_EQ(UserData::GetRandomMapId(), 12) << "a known id left in the bag is still dealt first";
}

TEST_F(EconomyTest, ValuesThatDoNotParseReadAsTheDefaultsWithOneLogLine) {
  Store().SetString("Coin", "12abc");
  Store().SetString("UnlockedHats", "2,x,7,");
  Store().SetString("BattlePassUpgradeDateTime", "31:2:2024");
  Store().SetString("StyleLeft", "3_q_");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(UserData::Coin(), 0);
    EXPECT_EQ(UserData::UnlockedHats(), (std::vector<int>{2, 7}));
    EXPECT_EQ(UserData::BattlePassUpgradeDateTime(), sb::SaveValues::kDefaultDay);
  }
  EXPECT_EQ(UserData::GetRandomMapStyleId(), 3);
  EXPECT_EQ(LinesContaining("12abc"), 1u);
  EXPECT_EQ(LinesContaining("\"x\""), 1u);
  EXPECT_EQ(LinesContaining("31:2:2024"), 1u);
  EXPECT_EQ(LinesContaining("\"q\""), 1u);
  EXPECT_EQ(log.size(), 4u);

  // Spending on an unreadable balance spends from 0 and writes a sound value back.
  UserData::EarnCurrency({sb::CurrencyType::Coin, 20});
  EXPECT_EQ(Store().GetString("Coin"), "20");
}

TEST_F(EconomyTest, OtherValuesRoundTrip) {
  UserData::SetCurrentLevel(12);
  UserData::SetShowDamage(true);
  UserData::SetVibration(false);
  UserData::SetBattlePassUpgradeDateTime(std::chrono::year{2024} / 3 / 5);
  EXPECT_EQ(UserData::CurrentLevel(), 12);
  EXPECT_TRUE(UserData::ShowDamage());
  EXPECT_EQ(Store().GetInt("ShowDamage"), 1);
  EXPECT_EQ(Store().GetInt("Vibration"), 0);
  EXPECT_EQ(Store().GetString("BattlePassUpgradeDateTime"), "5:3:2024");
  EXPECT_EQ(UserData::BattlePassUpgradeDateTime(), std::chrono::year{2024} / 3 / 5);
  Store().SetInt("Vibration", 2);  // only 1 is true
  EXPECT_FALSE(UserData::Vibration());
}

}  // namespace
}  // namespace sbtest
