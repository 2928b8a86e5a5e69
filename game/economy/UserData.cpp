/*
 * Keeps what the player owns, wears and has earned. Outfits, currencies, arena bags, the season
 * pass and settings are read from the key-value store on each call, while weapons and their levels
 * sit in an inventory file with a copy in inventory_. dataChange_ tells whether that copy must be
 * read again, so weapon methods pass through LoadInventoryData first and end a change with
 * SaveInventoryData. The catalogue decides which ids exist; without one, lookups by id find
 * nothing. Change events follow the write, so a listener that asks back sees the new value.
 */
#include "game/economy/UserData.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Storage.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/SerializationManager.h"

namespace sb {
namespace {

// Relies on the four slots being numbered 0 to 3 in EquipmentType; a fifth slot needs this bound
// raised and its keys added in SaveKeys.
bool IsSlot(EquipmentType type) { return static_cast<int>(type) >= 0 && static_cast<int>(type) <= 3; }

// A balance never wraps around: far beyond any price, it stops at the limit.
int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t out;
  // A sum overflows only when both numbers have the same sign, so the sign of b tells which limit
  // was passed: the maximum plus 1 stays the maximum.
  if (__builtin_add_overflow(a, b, &out)) return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return out;
}

int64_t SaturatingSub(int64_t a, int64_t b) {
  int64_t out;
  // A difference overflows only when the signs differ, so taking away a negative b can only run
  // past the top.
  if (__builtin_sub_overflow(a, b, &out)) return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return out;
}

// The last record of that weapon, or none.
WeaponSaveData* FindRecord(InventoryData& inventory, int weaponId) {
  // Searched from the back, so the newest of several records counts. The pointer leads into the
  // vector and is void after the next push_back or reload.
  auto& list = inventory.WeaponSaveDatas;
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (it->Id == weaponId) return &*it;
  return nullptr;
}

WeaponIdentity IdentityOf(const CatalogueWeapon& w) { return {w.weaponId, w.Origin, w.onUnlock}; }

}  // namespace

// A fresh record with every parameter of the catalogue weapon at level 0.
std::optional<WeaponSaveData> UserData::NewRecord(int weaponId) const {
  const IUserDataCatalogue* catalogue = catalogue_;
  // No catalogue and an unknown id both end in no record, so the inventory gains no weapon the
  // game cannot describe.
  std::optional<CatalogueWeapon> weapon = catalogue ? catalogue->GetWeapon(weaponId) : std::nullopt;
  if (!weapon) return std::nullopt;
  std::vector<WeaponParameterData> parameters;
  for (WeaponParameterType type : weapon->parameters) parameters.emplace_back(type, 0);
  return WeaponSaveData(weapon->weaponId, std::move(parameters));
}

// Takes the next id out of a shuffle bag, refilling it first when it is empty.
int UserData::DealFromBag(std::string_view key, const std::vector<int>& refill, bool removeByValue) {
  // Each id leaves the bag once dealt, so the whole pool comes up before anything repeats, across
  // restarts too. From "3_7_9_", index 1 deals 7 and stores "3_9_". An id that joined the
  // catalogue meanwhile waits for the next refill.
  std::vector<int> bag =
      SaveValues::DecodeIdList(Store().GetString(key), SaveValues::kShuffleBagSeparator, key);
  // An id the catalogue does not hold (any more) cannot be dealt: there is no such arena.
  std::erase_if(bag, [&refill](int id) { return std::find(refill.begin(), refill.end(), id) == refill.end(); });
  if (bag.empty()) {
    bag = refill;
    Store().SetString(key, SaveValues::EncodeIdList(bag, SaveValues::kShuffleBagSeparator));
  }
  // Still empty after the refill means that the pool itself is empty; drawing an index from it
  // would read past the end.
  if (bag.empty()) {
    eng::Log::Warning("no arena to deal for " + std::string(key));
    return -1;
  }
  size_t index = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(bag.size())));
  int id = bag[index];
  // The two ways differ only when an id stands in the bag twice: by value the first one goes, by
  // index the one drawn.
  if (removeByValue)
    bag.erase(std::find(bag.begin(), bag.end(), id));
  else
    bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(index));
  Store().SetString(key, SaveValues::EncodeIdList(bag, SaveValues::kShuffleBagSeparator));
  return id;
}

// ---- catalogue and lifecycle ----------------------------------------------------------

UserData::UserData(eng::Storage& store) : store_(&store) {}

// Stands alone without a disk: the object owns a store that lives in memory. store_ is taken from
// ownStore_, so ownStore_ must be declared first in the class, as members are initialised in that
// order.
UserData::UserData() : ownStore_(std::make_unique<eng::Storage>()), store_(ownStore_.get()) { ownStore_->OpenInMemory(); }

// Creates the data on demand with a store in memory, so a scene where Install was not called first
// plays on without lasting progress.
UserData& UserData::Of(eng::Scene& scene) {
  if (auto* u = scene.GetSystem<UserData>()) return *u;
  return *scene.AddSystem<UserData>();
}

// Call it before anything uses Of on the scene, because Of adds a UserData of its own when it
// finds none. Only the store's address is kept, so the store must outlive the scene's UserData.
UserData& UserData::Install(eng::Scene& scene, eng::Storage& store) {
  if (scene.GetSystem<UserData>()) eng::Log::Error("the scene " + scene.name() + " has its save data already");
  return *scene.AddSystem<UserData>(store);
}

// Only the pointer is kept: the catalogue must live as long as it is set here. Null is allowed and
// means that no id is known.
void UserData::SetCatalogue(const IUserDataCatalogue* catalogue) { catalogue_ = catalogue; }
const IUserDataCatalogue* UserData::Catalogue() { return catalogue_; }

std::filesystem::path UserData::InventoryFolder() const {
  // A store that could not be opened on disk still has its folder: the inventory there is
  // read, though not written.
  return store_->Dir().empty() ? std::filesystem::path() : SerializationManager::SaveFolder(store_->Dir());
}

// ---- inventory ------------------------------------------------------------------------

void UserData::LoadInventoryData() {
  // While the flag is down the copy in memory is current, so repeated calls cost no file access.
  if (!dataChange_) return;
  const std::filesystem::path folder = InventoryFolder();
  if (folder.empty()) {
    // Kept in memory: what was saved is what there is.
    if (!inventory_) inventory_ = InventoryData{};
    dataChange_ = false;
    return;
  }
  // Replaces the whole copy, so references and pointers into the old one end here. A missing or
  // unreadable file gives an empty inventory, which is written at once.
  inventory_ = SerializationManager::Load(SerializationManager::SavePath(folder, kInventorySaveName));
  if (!inventory_) {
    inventory_ = InventoryData{};
    SaveInventoryData();
  }
  // Must come after the save above, which may have raised the flag again; memory and file agree at
  // this point, so no second read is needed.
  dataChange_ = false;
}

void UserData::SaveInventoryData() {
  // The next access reads the file again, but only a file that holds this save: kept in
  // memory, or when it could not be written, the copy in memory is the player's inventory,
  // and the session goes on with it (the store tells the player progress is not being saved).
  dataChange_ = false;
  const std::filesystem::path folder = InventoryFolder();
  if (folder.empty()) return;
  // The folder is known but the store could not be opened on disk. Nothing is written, the flag
  // stays down, and the copy in memory is not replaced by the older file.
  if (!store_->IsPersistent()) {
    store_->NoteLostWrite(store_->NotSaving());
    return;
  }
  // A successful write raises the flag, so the next access reads the file back; a failed one
  // leaves it down and the change survives in memory.
  dataChange_ = SerializationManager::Save(folder, kInventorySaveName, *inventory_);
  if (!dataChange_)
    store_->NoteLostWrite("cannot write " + SerializationManager::SavePath(folder, kInventorySaveName).string());
}

// Use the reference at once and do not keep it: after a save, the next weapon call may reload and
// replace the inventory behind it.
const InventoryData& UserData::GetInventoryData() {
  LoadInventoryData();
  return *inventory_;
}

bool UserData::DataChange() { return dataChange_; }

// Weapon 0 and included weapons are owned without a record; any other needs one. The inventory is
// loaded even when the answer does not depend on it, and the callers below count on that before
// they touch inventory_.
bool UserData::IsHasWeapon(const WeaponIdentity& weapon) {
  LoadInventoryData();
  if (weapon.weaponId == 0) return true;
  if (weapon.Origin == ItemOrigin::Included) return true;
  if (!inventory_) return false;
  return FindRecord(*inventory_, weapon.weaponId) != nullptr;
}

// An id the catalogue does not know is not owned, and that goes for 0 as well; EquippingWeaponID
// still falls back to 0 then.
bool UserData::IsHasWeapon(int weaponId) {
  const IUserDataCatalogue* catalogue = catalogue_;
  std::optional<CatalogueWeapon> weapon = catalogue ? catalogue->GetWeapon(weaponId) : std::nullopt;
  return weapon && IsHasWeapon(IdentityOf(*weapon));
}

void UserData::UnlockWeapon(const WeaponIdentity& weapon) {
  // Ends the call for an owned weapon, so no second record is added and onUnlock does not fire
  // twice. It also loads the inventory that the new record is appended to, so it has to stay
  // first.
  if (IsHasWeapon(weapon)) return;
  std::optional<WeaponSaveData> record = NewRecord(weapon.weaponId);
  if (!record) return;
  inventory_->WeaponSaveDatas.push_back(std::move(*record));
  SaveInventoryData();
  // Comes after the save, so a listener that asks IsHasWeapon already gets true.
  if (weapon.onUnlock) weapon.onUnlock->Invoke();
}

void UserData::UnlockWeapon(int weaponId) {
  const IUserDataCatalogue* catalogue = catalogue_;
  std::optional<CatalogueWeapon> weapon = catalogue ? catalogue->GetWeapon(weaponId) : std::nullopt;
  if (weapon) UnlockWeapon(IdentityOf(*weapon));
}

// Level 0 also stands for a weapon not owned, one without a record and a parameter its record
// lacks, so the result alone does not tell these apart.
int UserData::GetLevelOfParameter(const WeaponIdentity& weapon, WeaponParameterType weaponParameter) {
  if (!IsHasWeapon(weapon) || !inventory_) return 0;
  const WeaponSaveData* record = FindRecord(*inventory_, weapon.weaponId);
  if (!record) return 0;
  for (const WeaponParameterData& p : record->ParameterSaveDatas)
    if (p.type == weaponParameter) return p.level;
  return 0;
}

// Takes no payment and knows no top level; a caller that wants either must check it first. Weapons
// not owned are left alone.
void UserData::UpgradeParameter(const WeaponIdentity& weapon, WeaponParameterType weaponParameter) {
  if (!IsHasWeapon(weapon) || !inventory_) return;
  InventoryData& inventory = *inventory_;
  WeaponSaveData* record = FindRecord(inventory, weapon.weaponId);
  if (!record) {
    // Weapon 0 and the included weapons are owned without a record until upgraded.
    std::optional<WeaponSaveData> fresh = NewRecord(weapon.weaponId);
    if (!fresh) return;
    inventory.WeaponSaveDatas.push_back(std::move(*fresh));
    // Taken after push_back, which may move the whole list. The fresh record starts at level 0, so
    // the loop below brings the chosen parameter to 1.
    record = &inventory.WeaponSaveDatas.back();
  }
  for (WeaponParameterData& p : record->ParameterSaveDatas)
    if (p.type == weaponParameter) ++p.level;
  SaveInventoryData();
  OnUpgradeWeaponParameter.Invoke();
}

std::vector<WeaponParameterData> UserData::GetWeaponParameterDatas(const WeaponIdentity& weapon,
                                                                  std::span<const WeaponParameterType> parameterOrder) {
  std::vector<WeaponParameterData> out;
  out.reserve(parameterOrder.size());
  // The answer follows the order asked for, one entry per type, with 0 where no level is saved. At
  // most the first round reads the file; after that the flag is down.
  for (WeaponParameterType type : parameterOrder) out.emplace_back(type, GetLevelOfParameter(weapon, type));
  return out;
}

std::vector<WeaponParameterData> UserData::GetWeaponParameterDatas(int weaponId) {
  const IUserDataCatalogue* catalogue = catalogue_;
  std::optional<CatalogueWeapon> weapon = catalogue ? catalogue->GetWeapon(weaponId) : std::nullopt;
  if (!weapon) return {};
  return GetWeaponParameterDatas(IdentityOf(*weapon), weapon->parameters);
}

std::vector<int> UserData::GetOwnerWeaponIds() {
  std::vector<int> owned;
  const IUserDataCatalogue* catalogue = catalogue_;
  if (!catalogue) return owned;
  // The result keeps the order of the pool. An owned weapon outside the pool is not listed, and a
  // pool id without a catalogue entry is skipped.
  for (int id : catalogue->WeaponPoolIds()) {
    std::optional<CatalogueWeapon> weapon = catalogue->GetWeapon(id);
    if (weapon && IsHasWeapon(IdentityOf(*weapon))) owned.push_back(id);
  }
  return owned;
}

// ---- outfits --------------------------------------------------------------------------

std::vector<int> UserData::UnlockedEquipments(EquipmentType type) {
  // A type outside the four slots has no key; stopping here keeps it from reading the store under
  // an empty name.
  std::string_view key = SaveKeys::Unlocked(type);
  if (key.empty()) return {};
  return SaveValues::DecodeIdList(Store().GetString(key), SaveValues::kOutfitListSeparator, key);
}

void UserData::SetUnlockedEquipments(EquipmentType type, std::span<const int> ids) {
  std::string_view key = SaveKeys::Unlocked(type);
  if (key.empty()) return;
  Store().SetString(key, SaveValues::EncodeIdList(ids, SaveValues::kOutfitListSeparator));
}

void UserData::UnlockEquipment(EquipmentType type, int id) {
  if (IsSlot(type)) {
    std::vector<int> ids = UnlockedEquipments(type);
    // Keeps each id in the list once: unlocking 7 turns "2,5," into "2,5,7,", and doing it again
    // changes nothing.
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    SetUnlockedEquipments(type, ids);
  }
  OnUnlockEquipment.Invoke();
}

std::vector<int> UserData::GetUnlockedEquipmentsId(EquipmentType type) {
  if (!IsSlot(type)) return {};
  return UnlockedEquipments(type);
}

bool UserData::IsHasEquipment(EquipmentType type, int id) {
  const IUserDataCatalogue* catalogue = catalogue_;
  std::optional<ItemOrigin> origin = catalogue ? catalogue->GetEquipmentOrigin(type, id) : std::nullopt;
  // The catalogue is asked before the saved list, so an outfit it no longer holds counts as not
  // owned even if its id is still stored.
  if (!origin) return false;
  if (*origin == ItemOrigin::Included) return true;
  if (!IsSlot(type)) return false;
  std::vector<int> ids = UnlockedEquipments(type);
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

int UserData::EquippingEquipmentID(EquipmentType type) {
  std::string_view key = SaveKeys::EquippingID(type);
  if (key.empty()) return -1;
  int id = Store().GetInt(key, -1);
  // Ownership is checked on reading, not on writing. With 7 stored but not unlocked this gives -1,
  // and 7 as soon as it is unlocked, without equipping it again.
  return IsHasEquipment(type, id) ? id : -1;
}

// Stores the id as given and passes it on in the event, while EquippingEquipmentID may still
// answer -1 for an outfit not owned.
void UserData::SetEquippingEquipmentID(EquipmentType type, int id) {
  std::string_view key = SaveKeys::EquippingID(type);
  if (key.empty()) return;
  Store().SetInt(key, id);
  onEquipEquipment.Invoke(type, id);
}

int UserData::EquippingWeaponID() {
  int id = Store().GetInt(SaveKeys::EquippingWeaponID, 0);
  // The same check on reading as for outfits, with weapon 0 as the fallback.
  return IsHasWeapon(id) ? id : 0;
}

void UserData::SetEquippingWeaponID(int weaponId) {
  Store().SetInt(SaveKeys::EquippingWeaponID, weaponId);
  OnEquipWeapon.Invoke();
}

// ---- arenas ---------------------------------------------------------------------------

int UserData::GetRandomEasyMapId() {
  // Set the catalogue before drawing: without one the pool is empty, which clears the saved bag as
  // well and gives -1.
  const IUserDataCatalogue* catalogue = catalogue_;
  return DealFromBag(SaveKeys::EasyMapLeft, catalogue ? catalogue->EasyMapPoolIds() : std::vector<int>{}, false);
}

int UserData::GetRandomMapId() {
  const IUserDataCatalogue* catalogue = catalogue_;
  return DealFromBag(SaveKeys::MapLeft, catalogue ? catalogue->MapPoolIds() : std::vector<int>{}, false);
}

int UserData::GetRandomMapStyleId() {
  // The styles need no catalogue; their pool is simply 0 to StyleCount - 1.
  std::vector<int> styles(StyleCount);
  for (int i = 0; i < StyleCount; ++i) styles[static_cast<size_t>(i)] = i;
  return DealFromBag(SaveKeys::StyleLeft, styles, true);
}

// Draws until a style below styleCount turns up, for arenas with fewer styles than the bag. What
// is left in the bag may hold none, but the refill holds every style, so two bags' worth of draws
// is enough for any styleCount above 0. Styles passed over are used up until the next refill.
int UserData::DrawMapStyleIndex(int styleCount) {
  // The bag never holds more than StyleCount styles.
  for (int draws = 0; draws < 2 * StyleCount; ++draws) {
    int style = GetRandomMapStyleId();
    if (style >= 0 && style < styleCount) return style;
  }
  return -1;
}

// ---- currencies -----------------------------------------------------------------------

int64_t UserData::Coin() { return SaveValues::GetInt64(Store(), SaveKeys::Coin, 0); }

// Overwrites the balance without any check; EarnCurrency and CheckCoinAndSpent do their arithmetic
// first and end here.
void UserData::SetCoin(int64_t value) {
  SaveValues::SetInt64(Store(), SaveKeys::Coin, value);
  OnCoinChange.Invoke();
}

int64_t UserData::Gem() { return SaveValues::GetInt64(Store(), SaveKeys::Gem, 0); }

void UserData::SetGem(int64_t value) {
  SaveValues::SetInt64(Store(), SaveKeys::Gem, value);
  OnGemChange.Invoke();
}

// Adds to the current balance and stops at the 64-bit limit. A currency other than coins and gems
// is ignored without an event.
void UserData::EarnCurrency(const Currency& currency) {
  if (currency.type == CurrencyType::Gem)
    SetGem(SaturatingAdd(Gem(), currency.value));
  else if (currency.type == CurrencyType::Coin)
    SetCoin(SaturatingAdd(Coin(), currency.value));
}

// Checks and pays in one call, so a caller hands over the goods only on true. A balance equal to
// the price is enough: 100 coins pay 100 and leave 0. When refused, the balance stays and
// OnNotEnoughCoin fires.
bool UserData::CheckCoinAndSpent(int64_t value) {
  int64_t balance = Coin();
  if (balance < value) {
    OnNotEnoughCoin.Invoke();
    return false;
  }
  SetCoin(SaturatingSub(balance, value));
  return true;
}

bool UserData::CheckGemAndSpent(int64_t value) {
  int64_t balance = Gem();
  if (balance < value) {
    OnNotEnoughGem.Invoke();
    return false;
  }
  SetGem(SaturatingSub(balance, value));
  return true;
}

// A currency that is neither coins nor gems cannot be paid: the answer is false, and neither of
// the not-enough events fires.
bool UserData::CheckPriceAndSpent(const Currency& currency) {
  if (currency.type == CurrencyType::Coin) return CheckCoinAndSpent(currency.value);
  if (currency.type == CurrencyType::Gem) return CheckGemAndSpent(currency.value);
  return false;
}

// ---- other values ---------------------------------------------------------------------

int UserData::CurrentLevel() { return Store().GetInt(SaveKeys::CurrentLevel, 1); }
void UserData::SetCurrentLevel(int level) { Store().SetInt(SaveKeys::CurrentLevel, level); }

// Limited on reading because SetBattlePassPoint stores the number as given; a caller adding points
// should start from this value.
int UserData::BattlePassPoint() { return std::clamp(Store().GetInt(SaveKeys::BattlePassPoint, 0), 0, kMaxBattlePassPoint); }

void UserData::SetBattlePassPoint(int point) {
  Store().SetInt(SaveKeys::BattlePassPoint, point);
  OnBattlePassPointChange.Invoke();
}

int UserData::BattlePassLevel() {
  // Whole division: a player one point short of the next step stays on the lower level.
  return std::clamp(BattlePassPoint() / kPointsPerBattlePassLevel, 0, kMaxBattlePassLevel);
}

SaveValues::Day UserData::BattlePassUpgradeDateTime() { return SaveValues::GetDay(Store(), SaveKeys::BattlePassUpgradeDateTime); }
void UserData::SetBattlePassUpgradeDateTime(SaveValues::Day day) { SaveValues::SetDay(Store(), SaveKeys::BattlePassUpgradeDateTime, day); }

bool UserData::ShowDamage() { return SaveValues::GetFlag(Store(), SaveKeys::ShowDamage); }
// The settings setters share one event without arguments, which fires even when the value stays
// the same, so listeners read the flags themselves.
void UserData::SetShowDamage(bool on) {
  SaveValues::SetFlag(Store(), SaveKeys::ShowDamage, on);
  OnSettingsChange.Invoke();
}
bool UserData::Vibration() { return SaveValues::GetFlag(Store(), SaveKeys::Vibration); }
void UserData::SetVibration(bool on) {
  SaveValues::SetFlag(Store(), SaveKeys::Vibration, on);
  OnSettingsChange.Invoke();
}
bool UserData::MouseAimAlways() { return SaveValues::GetFlag(Store(), SaveKeys::MouseAimAlways); }
void UserData::SetMouseAimAlways(bool on) {
  SaveValues::SetFlag(Store(), SaveKeys::MouseAimAlways, on);
  OnSettingsChange.Invoke();
}

}  // namespace sb
