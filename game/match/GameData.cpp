#include "game/match/GameData.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/arena/Map.h"
#include "game/arena/MapStyle.h"
#include "game/economy/UserData.h"
#include "game/weapons/SortWeapon.h"
#include "game/weapons/Weapon.h"

namespace sb {
namespace {

Weapon* FindById(int weaponId) {
  for (Weapon* w : GameData::weaponPool)
    if (w->WeaponIdentifier.weaponId == weaponId) return w;
  return nullptr;
}

class WeaponCatalogue final : public IUserDataCatalogue {
 public:
  std::optional<CatalogueWeapon> GetWeapon(int weaponId) const override {
    Weapon* w = FindById(weaponId);
    if (!w) return std::nullopt;
    CatalogueWeapon out;
    out.weaponId = w->WeaponIdentifier.weaponId;
    out.Origin = w->WeaponIdentifier.Origin;
    if (w->Property)
      for (const WeaponParameter& p : w->Property->WeaponParameters) out.parameters.push_back(p.type);
    out.onUnlock = &w->WeaponIdentifier.onUnlock;
    return out;
  }
  std::vector<int> WeaponPoolIds() const override {
    std::vector<int> ids;
    for (Weapon* w : GameData::weaponPool) ids.push_back(w->WeaponIdentifier.weaponId);
    return ids;
  }
  std::optional<ItemOrigin> GetEquipmentOrigin(EquipmentType type, int id) const override {
    const EquipmentProperty* p = GameData::GetEquipmentProperty(type, id);
    if (!p) return std::nullopt;
    return p->Origin;
  }
  std::vector<int> MapPoolIds() const override {
    std::vector<int> ids;
    for (Map* m : GameData::maps) ids.push_back(m->id);
    return ids;
  }
  std::vector<int> EasyMapPoolIds() const override {
    std::vector<int> ids;
    for (Map* m : GameData::maps)
      if (m->easyMap) ids.push_back(m->id);
    return ids;
  }
};

WeaponCatalogue& TheCatalogue() {
  static WeaponCatalogue c;
  return c;
}

}  // namespace

void GameData::SetWeaponPool(std::vector<Weapon*> pool) {
  std::erase(pool, nullptr);
  std::stable_sort(pool.begin(), pool.end(), SortWeapon());
  weaponPool = std::move(pool);
  UserData::SetCatalogue(&TheCatalogue());
}

void GameData::LoadData() {
  std::vector<Weapon*> pool;
  for (eng::Object* o : eng::Assets::LoadTemplates("Weapon")) {
    if (Weapon* w = o->GetComponent<Weapon>()) pool.push_back(w);
    else eng::Log::Error("weapon template " + o->name + " has no Weapon");
  }
  SetWeaponPool(std::move(pool));
  curveData = nullptr;
  for (eng::Asset* a : eng::Assets::LoadDataList("CurveData"))
    if (auto* c = dynamic_cast<CurveData*>(a)) {
      curveData = c;
      break;
    }
  maps.clear();
  for (eng::Object* o : eng::Assets::LoadTemplates("Map")) {
    if (Map* m = o->GetComponent<Map>()) maps.push_back(m);
    else eng::Log::Error("map template " + o->name + " has no Map");
  }
  mapStyles.clear();
  for (eng::Asset* a : eng::Assets::LoadDataList("MapStyle"))
    if (auto* s = dynamic_cast<MapStyle*>(a)) mapStyles.push_back(s);
}

const std::vector<EquipmentProperty>& OutfitData::Slot(EquipmentType type) const {
  switch (type) {
    case EquipmentType::Coat: return coats;
    case EquipmentType::Gloves: return gloves;
    case EquipmentType::Shoes: return shoes;
    case EquipmentType::Hat: break;
  }
  return hats;
}

Map* GameData::GetMap(int id) {
  for (Map* m : maps)
    if (m->id == id) return m;
  return nullptr;
}

const EquipmentProperty* GameData::GetEquipmentProperty(EquipmentType type, int id) {
  if (static_cast<int>(type) < 0 || static_cast<int>(type) > 3) return nullptr;
  for (const EquipmentProperty& p : outfitData.Slot(type))
    if (p.id == id) return &p;
  return nullptr;
}

void GameData::SetMaps(std::vector<Map*> mapPool, std::vector<MapStyle*> styles) {
  std::erase(mapPool, nullptr);
  std::erase(styles, nullptr);
  maps = std::move(mapPool);
  mapStyles = std::move(styles);
  UserData::SetCatalogue(&TheCatalogue());
}

void GameData::SetOutfits(OutfitData outfits) { outfitData = std::move(outfits); }

Weapon* GameData::GetWeapon(int weaponId) {
  if (Weapon* w = FindById(weaponId)) return w;
  return weaponPool.empty() ? nullptr : weaponPool.front();
}

::sb::WeaponIdentifier* GameData::GetWeaponIdentifier(int weaponID) {
  if (Weapon* w = FindById(weaponID)) return &w->WeaponIdentifier;
  eng::Log::Error("Khong tim thay weaponIdentifier phu hop");
  return nullptr;
}

std::vector<Weapon*> GameData::GetSpawnListWeapon() {
  std::vector<Weapon*> out;
  for (Weapon* w : weaponPool)
    if (w->WeaponIdentifier.Origin == ItemOrigin::Shop) out.push_back(w);
  return out;
}

std::optional<std::vector<Weapon*>> GameData::GetRandomNotOwnerWeaponList(int maxItem) {
  std::vector<Weapon*> notOwned;
  for (Weapon* w : weaponPool)
    if (!UserData::IsHasWeapon(w->WeaponIdentifier.weaponId)) notOwned.push_back(w);
  if (notOwned.empty()) return std::nullopt;
  std::vector<size_t> positions;
  for (size_t i = 0; i < notOwned.size(); ++i) positions.push_back(i);
  std::vector<Weapon*> out;
  for (int n = 0; n < maxItem && !positions.empty(); ++n) {
    size_t k = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(positions.size())));
    out.push_back(notOwned[positions[k]]);
    positions.erase(positions.begin() + static_cast<long>(k));
  }
  return out;
}

const IUserDataCatalogue& GameData::Catalogue() { return TheCatalogue(); }

void GameData::Reset() {
  weaponPool.clear();
  curveData = nullptr;
  maps.clear();
  mapStyles.clear();
  outfitData = {};
  if (UserData::Catalogue() == &TheCatalogue()) UserData::SetCatalogue(nullptr);
}

}  // namespace sb
