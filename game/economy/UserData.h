#pragma once
// The single way in to the player's saved progress: currencies, level, weapons and their
// upgrades, outfits, the chosen weapon, the arena shuffle bags, season-pass points and
// two settings flags. Process-wide; there are no instances.
//
// Everything but the weapons lives in the key-value store (eng::DefaultStorage()) and is
// read again on every call. The weapons live in the inventory file, kept in memory and
// read again after each save. Callbacks run inside the write that raises them, after
// the value is stored.
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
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

class UserData {
 public:
  static constexpr int StyleCount = 5;
  static constexpr int kMaxBattlePassPoint = 4900;
  static constexpr int kMaxBattlePassLevel = 29;
  static constexpr int kPointsPerBattlePassLevel = 100;
  static constexpr const char* kInventorySaveName = "InventoryData";

  // ---- callbacks ----
  static inline eng::Event<> OnCoinChange;
  static inline eng::Event<> OnGemChange;
  static inline eng::Event<> OnBattlePassPointChange;
  static inline eng::Event<> OnUnlockEquipment;
  static inline eng::Event<> OnUpgradeWeaponParameter;
  static inline eng::Event<> OnEquipWeapon;
  static inline eng::Event<EquipmentType, int> onEquipEquipment;
  // A spend failed for want of coins or gems: the currency display flashes its counter.
  static inline eng::Event<> OnNotEnoughCoin;
  static inline eng::Event<> OnNotEnoughGem;

  // ---- the catalogue ----
  // Not owned; the catalogue outlives every call. Without one, no weapon, outfit or
  // arena is known.
  static void SetCatalogue(const IUserDataCatalogue* catalogue);
  static const IUserDataCatalogue* Catalogue();

  // Forgets the inventory in memory, the callbacks' listeners and the catalogue, as at
  // program start (tests).
  static void Reset();

  // ---- inventory and weapons ----
  // Brings the inventory in memory up to date: reads the file after start and after
  // every save; a missing or unreadable file gives an empty inventory, saved at once.
  static void LoadInventoryData();
  // The inventory after LoadInventoryData(); valid until the next save.
  static const InventoryData& GetInventoryData();
  static bool DataChange();

  static bool IsHasWeapon(const WeaponIdentity& weapon);
  // Looks the weapon up in the catalogue first: an unknown id is not owned.
  static bool IsHasWeapon(int weaponId);
  static void UnlockWeapon(const WeaponIdentity& weapon);
  // Does nothing for an id the catalogue does not hold.
  static void UnlockWeapon(int weaponId);
  static int GetLevelOfParameter(const WeaponIdentity& weapon, WeaponParameterType weaponParameter);
  // One level up; the caller has taken the price.
  static void UpgradeParameter(const WeaponIdentity& weapon, WeaponParameterType weaponParameter);
  // The saved level of each parameter, in the order given (the weapon's parameter list).
  static std::vector<WeaponParameterData> GetWeaponParameterDatas(const WeaponIdentity& weapon,
                                                                  std::span<const WeaponParameterType> parameterOrder);
  // The same with the catalogue's parameter order; empty for an unknown id.
  static std::vector<WeaponParameterData> GetWeaponParameterDatas(int weaponId);
  // The weaponIds of the catalogue's weapon pool, in pool order, owned ones only.
  static std::vector<int> GetOwnerWeaponIds();

  template <WeaponIdentifierLike I>
  static bool IsHasWeapon(const I& identifier) { return IsHasWeapon(Identity(identifier)); }
  template <WeaponIdentifierLike I>
  static void UnlockWeapon(I& identifier) {
    WeaponIdentity id = Identity(identifier);
    if constexpr (requires { identifier.onUnlock.Invoke(); }) id.onUnlock = &identifier.onUnlock;
    UnlockWeapon(id);
  }
  template <WeaponIdentifierLike I>
  static int GetLevelOfParameter(const I& identifier, WeaponParameterType p) { return GetLevelOfParameter(Identity(identifier), p); }
  template <WeaponIdentifierLike I>
  static void UpgradeParameter(const I& identifier, WeaponParameterType p) { UpgradeParameter(Identity(identifier), p); }

  // ---- outfits ----
  static std::vector<int> UnlockedEquipments(EquipmentType type);
  static void SetUnlockedEquipments(EquipmentType type, std::span<const int> ids);
  static std::vector<int> UnlockedHats() { return UnlockedEquipments(EquipmentType::Hat); }
  static std::vector<int> UnlockedCoats() { return UnlockedEquipments(EquipmentType::Coat); }
  static std::vector<int> UnlockedGloves() { return UnlockedEquipments(EquipmentType::Gloves); }
  static std::vector<int> UnlockedShoes() { return UnlockedEquipments(EquipmentType::Shoes); }
  static void SetUnlockedHats(std::span<const int> ids) { SetUnlockedEquipments(EquipmentType::Hat, ids); }
  static void SetUnlockedCoats(std::span<const int> ids) { SetUnlockedEquipments(EquipmentType::Coat, ids); }
  static void SetUnlockedGloves(std::span<const int> ids) { SetUnlockedEquipments(EquipmentType::Gloves, ids); }
  static void SetUnlockedShoes(std::span<const int> ids) { SetUnlockedEquipments(EquipmentType::Shoes, ids); }

  static void UnlockEquipment(EquipmentType type, int id);
  // The slot's list; empty for a type outside the four slots.
  static std::vector<int> GetUnlockedEquipmentsId(EquipmentType type);
  static bool IsHasEquipment(EquipmentType type, int id);

  // The worn outfit of a slot, or -1 when it is not owned (any more).
  static int EquippingEquipmentID(EquipmentType type);
  // Stored as given, without an ownership test.
  static void SetEquippingEquipmentID(EquipmentType type, int id);
  static int EquippingHatID() { return EquippingEquipmentID(EquipmentType::Hat); }
  static int EquippingCoatID() { return EquippingEquipmentID(EquipmentType::Coat); }
  static int EquippingGlovesID() { return EquippingEquipmentID(EquipmentType::Gloves); }
  static int EquippingShoesID() { return EquippingEquipmentID(EquipmentType::Shoes); }
  static void SetEquippingHatID(int id) { SetEquippingEquipmentID(EquipmentType::Hat, id); }
  static void SetEquippingCoatID(int id) { SetEquippingEquipmentID(EquipmentType::Coat, id); }
  static void SetEquippingGlovesID(int id) { SetEquippingEquipmentID(EquipmentType::Gloves, id); }
  static void SetEquippingShoesID(int id) { SetEquippingEquipmentID(EquipmentType::Shoes, id); }

  // The chosen weapon, or 0 when it is not owned (any more).
  static int EquippingWeaponID();
  static void SetEquippingWeaponID(int weaponId);

  // ---- arenas: each id once per cycle, in random order ----
  // -1 (logged) when the catalogue has no arena of that kind.
  static int GetRandomEasyMapId();
  static int GetRandomMapId();
  static int GetRandomMapStyleId();

  // ---- currencies ----
  static int64_t Coin();
  static void SetCoin(int64_t value);
  static int64_t Gem();
  static void SetGem(int64_t value);
  // Adds the amount unchanged (a negative one lowers the balance).
  static void EarnCurrency(const Currency& currency);
  // Spends when the balance covers the value (exactly the balance included); otherwise
  // spends nothing, raises OnNotEnoughCoin / OnNotEnoughGem and gives false.
  static bool CheckCoinAndSpent(int64_t value);
  static bool CheckGemAndSpent(int64_t value);
  static bool CheckPriceAndSpent(const Currency& currency);

  // ---- other values ----
  static int CurrentLevel();
  static void SetCurrentLevel(int level);
  // Read clamped to 0..4900, written unchanged.
  static int BattlePassPoint();
  static void SetBattlePassPoint(int point);
  // 100 points a level, 0..29.
  static int BattlePassLevel();
  static SaveValues::Day BattlePassUpgradeDateTime();
  static void SetBattlePassUpgradeDateTime(SaveValues::Day day);
  static bool ShowDamage();
  static void SetShowDamage(bool on);
  static bool Vibration();
  static void SetVibration(bool on);
  // On the desktop: the held weapon keeps to the mouse pointer while it is in the window,
  // instead of going back to aiming by itself once the pointer rests.
  static bool MouseAimAlways();
  static void SetMouseAimAlways(bool on);

 private:
  static void SaveInventoryData();

  template <WeaponIdentifierLike I>
  static WeaponIdentity Identity(const I& identifier) {
    return {static_cast<int>(identifier.weaponId), static_cast<ItemOrigin>(identifier.Origin), nullptr};
  }
};

}  // namespace sb
