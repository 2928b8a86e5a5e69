/*
 * Gives economy tests a real store in a temporary folder and a catalogue held in plain containers,
 * so UserData runs against actual files. SetUp opens the store first, builds the save over it,
 * then hands over the catalogue. TearDown and Restart go the other way and drop the save before
 * closing the store. A log listener gathers lines, which tests count to check what was reported.
 */
#pragma once
// A save data on a fresh temporary store with a small fake catalogue.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Files.h"
#include "engine/storage/Storage.h"
#include "game/economy/IUserDataCatalogue.h"
#include "game/economy/SerializationManager.h"
#include "game/economy/UserData.h"
#include "storage/TempDir.h"

namespace sbtest {

using sb::EquipmentType;
using sb::ItemOrigin;
using sb::WeaponParameterType;

// A weapon identifier as the weapon templates will carry it.
struct FakeIdentifier {
  int weaponId = -1;
  ItemOrigin Origin = ItemOrigin::Shop;
  eng::Event<> onUnlock;
};

class FakeCatalogue : public sb::IUserDataCatalogue {
 public:
  std::vector<sb::CatalogueWeapon> weapons;
  // Keyed by type and id together, so a hat and a pair of shoes may share an id.
  std::map<std::pair<EquipmentType, int>, ItemOrigin> outfits;
  std::vector<int> maps, easyMaps;

  std::optional<sb::CatalogueWeapon> GetWeapon(int weaponId) const override {
    for (const auto& w : weapons)
      if (w.weaponId == weaponId) return w;
    return std::nullopt;
  }
  std::vector<int> WeaponPoolIds() const override {
    std::vector<int> ids;
    for (const auto& w : weapons) ids.push_back(w.weaponId);
    return ids;
  }
  std::optional<ItemOrigin> GetEquipmentOrigin(EquipmentType type, int id) const override {
    auto it = outfits.find({type, id});
    if (it == outfits.end()) return std::nullopt;
    return it->second;
  }
  std::vector<int> MapPoolIds() const override { return maps; }
  std::vector<int> EasyMapPoolIds() const override { return easyMaps; }
};

class EconomyTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order of declaration, so the folder must stay ahead of the
  // store that has files in it, and the store ahead of the save.
  TempDir dir;
  eng::Storage store;
  std::unique_ptr<sb::UserData> save;  // over `store`
  FakeCatalogue catalogue;
  std::vector<std::string> log;
  int logId = 0;

  // Weapons: 0 (the starter, a shop weapon), 1 (included), 5 and 7 (shop).
  FakeIdentifier starter{0, ItemOrigin::Shop, {}};
  FakeIdentifier included{1, ItemOrigin::Included, {}};
  FakeIdentifier rifle{5, ItemOrigin::Shop, {}};
  FakeIdentifier rocket{7, ItemOrigin::BattlePass, {}};

  void SetUp() override {
    store.Open(dir.path());
    save = std::make_unique<sb::UserData>(store);
    // A fixed seed makes random draws repeat from run to run.
    eng::Random::Seed(1234);
    using P = WeaponParameterType;
    // Entries point at the identifiers' own events, so those members must outlive any use of the
    // catalogue. Damage comes first for weapons 0 and 1 but second for 5 and 7.
    catalogue.weapons = {
        {0, ItemOrigin::Shop, {P::Damage, P::Ammo}, &starter.onUnlock},
        {1, ItemOrigin::Included, {P::Damage, P::Recoil, P::ShootingRate}, &included.onUnlock},
        {5, ItemOrigin::Shop, {P::ShootingRate, P::Damage, P::Accurate}, &rifle.onUnlock},
        {7, ItemOrigin::BattlePass, {P::RocketAcceleration, P::Damage}, &rocket.onUnlock},
    };
    catalogue.outfits = {
        {{EquipmentType::Hat, 2}, ItemOrigin::Shop},  {{EquipmentType::Hat, 5}, ItemOrigin::Shop},
        {{EquipmentType::Hat, 7}, ItemOrigin::Shop},  {{EquipmentType::Hat, 100}, ItemOrigin::Included},
        {{EquipmentType::Shoes, 3}, ItemOrigin::BattlePass},
    };
    catalogue.maps = {10, 11, 12, 13};
    catalogue.easyMaps = {20, 21};
    save->SetCatalogue(&catalogue);
    // Registered last, so lines logged earlier in SetUp are not collected. The callback captures
    // this fixture and has to be removed before it goes.
    logId = eng::Log::AddListener([this](eng::Log::Level, std::string_view l) { log.emplace_back(l); });
  }

  void TearDown() override {
    eng::Log::RemoveListener(logId);
    save.reset();
    store.Close();
  }

  // As if the game started again: nothing is held in memory.
  void Restart() {
    // The listener and the collected lines survive a restart; clear `log` to count only what
    // follows.
    save.reset();
    store.Close();
    store.Open(dir.path());
    save = std::make_unique<sb::UserData>(store);
    save->SetCatalogue(&catalogue);
  }

  std::filesystem::path InventoryPath() const { return dir.path() / "Save Data" / "InventoryData.save"; }

  // The inventory as it is on disk.
  std::optional<sb::InventoryData> InventoryOnDisk() const {
    // Decodes the bytes directly instead of calling Load, which would move a damaged file aside. A
    // missing file and an undecodable one both give nullopt.
    auto bytes = eng::ReadFile(InventoryPath());
    if (!bytes) return std::nullopt;
    return sb::SerializationManager::Deserialize(*bytes);
  }

  size_t LinesContaining(std::string_view text) const {
    size_t n = 0;
    // Adds one per matching line, however often the text occurs in it.
    for (const auto& l : log) n += l.find(text) != std::string::npos;
    return n;
  }
};

}  // namespace sbtest
