/*
 * Holds the catalogue of weapons, arenas, styles and outfits that a match draws from, as pointers
 * to loaded templates. LoadData fills it from the assets, while the setters replace single parts.
 * The save data reads it through SaveView, which looks into the live lists and keeps no copy, and
 * is handed over again whenever the weapons or arenas are set. Lookups go through the lists in
 * order, so the first entry with an id wins.
 */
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

// The catalogue as the save data sees it.
class GameData::SaveView final : public IUserDataCatalogue {
 public:
  // Keeps a reference, so the view must not outlive its GameData, which owns it.
  explicit SaveView(const GameData& data) : data_(data) {}

  // Searches with FindById and not with GameData::GetWeapon, whose fallback would report an
  // unknown id as the first weapon. A weapon without a Property gets an empty parameter list.
  std::optional<CatalogueWeapon> GetWeapon(int weaponId) const override {
    Weapon* w = data_.FindById(weaponId);
    if (!w) return std::nullopt;
    CatalogueWeapon out;
    out.weaponId = w->WeaponIdentifier.weaponId;
    out.Origin = w->WeaponIdentifier.Origin;
    if (w->Property)
      for (const WeaponParameter& p : w->Property->WeaponParameters) out.parameters.push_back(p.type);
    // Points into the template itself and is therefore good only as long as the template is
    // loaded.
    out.onUnlock = &w->WeaponIdentifier.onUnlock;
    return out;
  }
  std::vector<int> WeaponPoolIds() const override {
    std::vector<int> ids;
    for (Weapon* w : data_.weaponPool) ids.push_back(w->WeaponIdentifier.weaponId);
    return ids;
  }
  std::optional<ItemOrigin> GetEquipmentOrigin(EquipmentType type, int id) const override {
    const EquipmentProperty* p = data_.GetEquipmentProperty(type, id);
    if (!p) return std::nullopt;
    return p->Origin;
  }
  std::vector<int> MapPoolIds() const override {
    std::vector<int> ids;
    for (Map* m : data_.maps) ids.push_back(m->id);
    return ids;
  }
  std::vector<int> EasyMapPoolIds() const override {
    std::vector<int> ids;
    for (Map* m : data_.maps)
      if (m->easyMap) ids.push_back(m->id);
    return ids;
  }

 private:
  const GameData& data_;
};

// The view is made while this object is still being built, which works because its constructor
// only stores the reference.
GameData::GameData(eng::Scene& scene) : scene_(scene), saveView_(std::make_unique<SaveView>(*this)) {
  MatchRules::Of(scene_).catalogue = this;
}

// Made on first use, with its lists empty until LoadData or a setter fills them.
GameData& GameData::Of(eng::Scene& scene) {
  if (auto* d = scene.GetSystem<GameData>()) return *d;
  return *scene.AddSystem<GameData>(scene);
}

Weapon* GameData::FindById(int weaponId) const {
  for (Weapon* w : weaponPool)
    if (w->WeaponIdentifier.weaponId == weaponId) return w;
  return nullptr;
}

void GameData::SetWeaponPool(std::vector<Weapon*> pool) {
  // Nulls go before the sorting, as the lookups follow each pointer unchecked.
  std::erase(pool, nullptr);
  // Stable, so weapons that rank equal keep the order they came in. The order matters: GetWeapon
  // falls back to the first.
  std::stable_sort(pool.begin(), pool.end(), SortWeapon());
  weaponPool = std::move(pool);
  UserData::Of(scene_).SetCatalogue(saveView_.get());
}

// Each part is cleared or replaced before it is filled, so a second call does not double the
// entries. A template without its component is logged and skipped.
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
      // Only the first curve asset found is used; the same goes for the outfit data below.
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
  outfitData = OutfitData{};
  for (eng::Asset* a : eng::Assets::LoadDataList(OutfitData::kListName))
    if (auto* o = dynamic_cast<OutfitData*>(a)) {
      outfitData = *o;
      break;
    }
}

Map* GameData::GetMap(int id) const {
  for (Map* m : maps)
    if (m->id == id) return m;
  return nullptr;
}

// The type is checked against the four slots, 0 to 3, before it picks one. The pointer leads into
// outfitData, so do not keep it across LoadData or SetOutfits.
const EquipmentProperty* GameData::GetEquipmentProperty(EquipmentType type, int id) const {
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
  UserData::Of(scene_).SetCatalogue(saveView_.get());
}

void GameData::SetOutfits(OutfitData outfits) { outfitData = std::move(outfits); }

// An unknown id gives the first weapon of the pool, so null means the pool is empty. Use FindById
// where a miss has to be noticed.
Weapon* GameData::GetWeapon(int weaponId) const {
  if (Weapon* w = FindById(weaponId)) return w;
  return weaponPool.empty() ? nullptr : weaponPool.front();
}

::sb::WeaponIdentifier* GameData::GetWeaponIdentifier(int weaponID) const {
  // No fallback here: an unknown id is logged and gives null.
  if (Weapon* w = FindById(weaponID)) return &w->WeaponIdentifier;
  eng::Log::Error("Khong tim thay weaponIdentifier phu hop");
  return nullptr;
}

// Leaves out weapons of any other origin, so those are not dropped in the arena.
std::vector<Weapon*> GameData::GetSpawnListWeapon() const {
  std::vector<Weapon*> out;
  for (Weapon* w : weaponPool)
    if (w->WeaponIdentifier.Origin == ItemOrigin::Shop) out.push_back(w);
  return out;
}

// No value means the player owns every weapon; an empty list means maxItem was zero or less. Fewer
// than maxItem come back when fewer are left to own.
std::optional<std::vector<Weapon*>> GameData::GetRandomNotOwnerWeaponList(int maxItem) {
  std::vector<Weapon*> notOwned;
  for (Weapon* w : weaponPool)
    if (!UserData::Of(scene_).IsHasWeapon(w->WeaponIdentifier.weaponId)) notOwned.push_back(w);
  if (notOwned.empty()) return std::nullopt;
  std::vector<size_t> positions;
  for (size_t i = 0; i < notOwned.size(); ++i) positions.push_back(i);
  std::vector<Weapon*> out;
  for (int n = 0; n < maxItem && !positions.empty(); ++n) {
    // Each drawn position is removed, so no weapon comes twice. From positions 0, 1, 2 a draw of k
    // = 1 takes 1 and leaves 0, 2, where k = 1 now takes 2.
    size_t k = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(positions.size())));
    out.push_back(notOwned[positions[k]]);
    positions.erase(positions.begin() + static_cast<long>(k));
  }
  return out;
}

const IUserDataCatalogue& GameData::Catalogue() const { return *saveView_; }

}  // namespace sb
