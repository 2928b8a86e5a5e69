#pragma once
// The single way in to the player's saved progress: currencies, level, weapons and their
// upgrades, outfits, the chosen weapon, the arena shuffle bags, season-pass points and
// two settings flags. One per scene, over the store the game opened for the player
// (`Install`); a scene that was given none keeps its values in memory for its own life
// (a scenario, a stage, a bench), and never touches the player's files.
//
// Everything but the weapons lives in the key-value store and is read again on every
// call. The weapons live in the inventory file beside the store, kept in memory and read
// again after each save (in memory only, without a store on disk; a save that did not
// reach the file is noted on the store, and the copy in memory goes on). Callbacks run inside
// the write that raises them, after the value is stored.
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/storage/Storage.h"
#include "game/economy/IUserDataCatalogue.h"
#include "game/economy/InventoryData.h"
#include "game/economy/SaveValues.h"
#include "game/shared/Currency.h"
#include "game/shared/EquipmentType.h"
#include "game/shared/ItemOrigin.h"
#include "game/shared/WeaponParameterType.h"

namespace sb {

// The part of a weapon's identifier that ownership needs.
struct WeaponIdentity {
  int weaponId = -1;
  ItemOrigin Origin = ItemOrigin::Shop;
  eng::Event<>* onUnlock = nullptr;  // raised by an unlock; may be absent
};

// Anything with the identifier's fields `weaponId` and `Origin` (and, optionally, the
// callback `onUnlock`) can be handed to the weapon operations directly.
template <class T>
concept WeaponIdentifierLike = !std::same_as<std::remove_cvref_t<T>, WeaponIdentity> && requires(const T& t) {
  { t.weaponId } -> std::convertible_to<int>;
  { t.Origin } -> std::convertible_to<ItemOrigin>;
};

class UserData : public eng::SceneSystem {
 public:
  static constexpr int StyleCount = 5;
  static constexpr int kMaxBattlePassPoint = 4900;
  static constexpr int kMaxBattlePassLevel = 29;
  static constexpr int kPointsPerBattlePassLevel = 100;
  static constexpr const char* kInventorySaveName = "InventoryData";

  // ---- callbacks ----
  eng::Event<> OnCoinChange;
  eng::Event<> OnGemChange;
  eng::Event<> OnBattlePassPointChange;
  eng::Event<> OnUnlockEquipment;
  eng::Event<> OnUpgradeWeaponParameter;
  eng::Event<> OnEquipWeapon;
  eng::Event<EquipmentType, int> onEquipEquipment;
  // A spend failed for want of coins or gems: the currency display flashes its counter.
  eng::Event<> OnNotEnoughCoin;
  eng::Event<> OnNotEnoughGem;
  // The damage-number or vibration switch changed.
  eng::Event<> OnSettingsChange;

  // A save data over `store`, which outlives it.
  explicit UserData(eng::Storage& store);
  // The save data over a store of its own that keeps values in memory only.
  UserData();
  UserData(const UserData&) = delete;
  UserData& operator=(const UserData&) = delete;

  // The scene's save data: the one installed, else one in memory, made when first asked for.
  static UserData& Of(eng::Scene& scene);
  // Gives the scene the save data over the player's store (before anything asks for it).
  static UserData& Install(eng::Scene& scene, eng::Storage& store);

  // The store beneath, for the rooms that keep keys of their own there.
  eng::Storage& Store() { return *store_; }

  // ---- the catalogue ----
  // Not owned; the catalogue outlives every call. Without one, no weapon, outfit or
  // arena is known.
  void SetCatalogue(const IUserDataCatalogue* catalogue);
  const IUserDataCatalogue* Catalogue();

  // ---- inventory and weapons ----
  // Brings the inventory in memory up to date: reads the file after start and after
  // every save; a missing or unreadable file gives an empty inventory, saved at once.
  void LoadInventoryData();
  // The inventory after LoadInventoryData(); valid until the next save.
  const InventoryData& GetInventoryData();
  bool DataChange();

  bool IsHasWeapon(const WeaponIdentity& weapon);
  // Looks the weapon up in the catalogue first: an unknown id is not owned.
  bool IsHasWeapon(int weaponId);
  void UnlockWeapon(const WeaponIdentity& weapon);
  // Does nothing for an id the catalogue does not hold.
  void UnlockWeapon(int weaponId);
  int GetLevelOfParameter(const WeaponIdentity& weapon, WeaponParameterType weaponParameter);
  // One level up; the caller has taken the price.
  void UpgradeParameter(const WeaponIdentity& weapon, WeaponParameterType weaponParameter);
  // The saved level of each parameter, in the order given (the weapon's parameter list).
  std::vector<WeaponParameterData> GetWeaponParameterDatas(const WeaponIdentity& weapon,
                                                                  std::span<const WeaponParameterType> parameterOrder);
  // The same with the catalogue's parameter order; empty for an unknown id.
  std::vector<WeaponParameterData> GetWeaponParameterDatas(int weaponId);
  // The weaponIds of the catalogue's weapon pool, in pool order, owned ones only.
  std::vector<int> GetOwnerWeaponIds();

  template <WeaponIdentifierLike I>
  bool IsHasWeapon(const I& identifier) { return IsHasWeapon(Identity(identifier)); }
  template <WeaponIdentifierLike I>
  void UnlockWeapon(I& identifier) {
    WeaponIdentity id = Identity(identifier);
    if constexpr (requires { identifier.onUnlock.Invoke(); }) id.onUnlock = &identifier.onUnlock;
    UnlockWeapon(id);
  }
  template <WeaponIdentifierLike I>
  int GetLevelOfParameter(const I& identifier, WeaponParameterType p) { return GetLevelOfParameter(Identity(identifier), p); }
  template <WeaponIdentifierLike I>
  void UpgradeParameter(const I& identifier, WeaponParameterType p) { UpgradeParameter(Identity(identifier), p); }

  // ---- outfits ----
  std::vector<int> UnlockedEquipments(EquipmentType type);
  void SetUnlockedEquipments(EquipmentType type, std::span<const int> ids);
  std::vector<int> UnlockedHats() { return UnlockedEquipments(EquipmentType::Hat); }
  std::vector<int> UnlockedCoats() { return UnlockedEquipments(EquipmentType::Coat); }
  std::vector<int> UnlockedGloves() { return UnlockedEquipments(EquipmentType::Gloves); }
  std::vector<int> UnlockedShoes() { return UnlockedEquipments(EquipmentType::Shoes); }
  void SetUnlockedHats(std::span<const int> ids) { SetUnlockedEquipments(EquipmentType::Hat, ids); }
  void SetUnlockedCoats(std::span<const int> ids) { SetUnlockedEquipments(EquipmentType::Coat, ids); }
  void SetUnlockedGloves(std::span<const int> ids) { SetUnlockedEquipments(EquipmentType::Gloves, ids); }
  void SetUnlockedShoes(std::span<const int> ids) { SetUnlockedEquipments(EquipmentType::Shoes, ids); }

  void UnlockEquipment(EquipmentType type, int id);
  // The slot's list; empty for a type outside the four slots.
  std::vector<int> GetUnlockedEquipmentsId(EquipmentType type);
  bool IsHasEquipment(EquipmentType type, int id);

  // The worn outfit of a slot, or -1 when it is not owned (any more).
  int EquippingEquipmentID(EquipmentType type);
  // Stored as given, without an ownership test.
  void SetEquippingEquipmentID(EquipmentType type, int id);
  int EquippingHatID() { return EquippingEquipmentID(EquipmentType::Hat); }
  int EquippingCoatID() { return EquippingEquipmentID(EquipmentType::Coat); }
  int EquippingGlovesID() { return EquippingEquipmentID(EquipmentType::Gloves); }
  int EquippingShoesID() { return EquippingEquipmentID(EquipmentType::Shoes); }
  void SetEquippingHatID(int id) { SetEquippingEquipmentID(EquipmentType::Hat, id); }
  void SetEquippingCoatID(int id) { SetEquippingEquipmentID(EquipmentType::Coat, id); }
  void SetEquippingGlovesID(int id) { SetEquippingEquipmentID(EquipmentType::Gloves, id); }
  void SetEquippingShoesID(int id) { SetEquippingEquipmentID(EquipmentType::Shoes, id); }

  // The chosen weapon, or 0 when it is not owned (any more).
  int EquippingWeaponID();
  void SetEquippingWeaponID(int weaponId);

  // ---- arenas: each id once per cycle, in random order ----
  // -1 (logged) when the catalogue has no arena of that kind.
  int GetRandomEasyMapId();
  int GetRandomMapId();
  int GetRandomMapStyleId();
  // A style index below `styleCount` (the catalogue's styles) from the style bag. The bag
  // deals StyleCount styles, which a catalogue may not all have: the ones it lacks are
  // passed over for what is left of the bag and one whole filling more (every style of
  // the bag has come up by then); -1 when none fits (a catalogue without styles).
  int DrawMapStyleIndex(int styleCount);

  // ---- currencies ----
  int64_t Coin();
  void SetCoin(int64_t value);
  int64_t Gem();
  void SetGem(int64_t value);
  // Adds the amount unchanged (a negative one lowers the balance).
  void EarnCurrency(const Currency& currency);
  // Spends when the balance covers the value (exactly the balance included); otherwise
  // spends nothing, raises OnNotEnoughCoin / OnNotEnoughGem and gives false.
  bool CheckCoinAndSpent(int64_t value);
  bool CheckGemAndSpent(int64_t value);
  bool CheckPriceAndSpent(const Currency& currency);

  // ---- other values ----
  int CurrentLevel();
  void SetCurrentLevel(int level);
  // Read clamped to 0..4900, written unchanged.
  int BattlePassPoint();
  void SetBattlePassPoint(int point);
  // 100 points a level, 0..29.
  int BattlePassLevel();
  SaveValues::Day BattlePassUpgradeDateTime();
  void SetBattlePassUpgradeDateTime(SaveValues::Day day);
  bool ShowDamage();
  void SetShowDamage(bool on);
  bool Vibration();
  void SetVibration(bool on);
  // On the desktop: the held weapon keeps to the mouse pointer while it is in the window,
  // instead of going back to aiming by itself once the pointer rests.
  bool MouseAimAlways();
  void SetMouseAimAlways(bool on);

 private:
  void SaveInventoryData();
  // Where the inventory file lives; empty for a store made in memory. A store on disk that
  // fell back to memory keeps its folder: the file there is read, and no longer written.
  std::filesystem::path InventoryFolder() const;
  std::optional<WeaponSaveData> NewRecord(int weaponId) const;
  int DealFromBag(std::string_view key, const std::vector<int>& refill, bool removeByValue);

  std::unique_ptr<eng::Storage> ownStore_;  // a store in memory, when none was given
  eng::Storage* store_;
  const IUserDataCatalogue* catalogue_ = nullptr;
  std::optional<InventoryData> inventory_;
  bool dataChange_ = true;

  template <WeaponIdentifierLike I>
  static WeaponIdentity Identity(const I& identifier) {
    return {static_cast<int>(identifier.weaponId), static_cast<ItemOrigin>(identifier.Origin), nullptr};
  }
};

}  // namespace sb
