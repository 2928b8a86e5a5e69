#pragma once
// The game's read-only catalogue: weapon templates sorted in shop order, the tuning
// curves, the arena maps and their styles, and the outfits. One per scene, made empty
// when first asked for; LoadData fills it from the asset lists (the templates stay the
// asset cache's), hands it to the scene's save data and is the scene's catalogue for
// the rooms below the match.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/economy/EquipmentProperty.h"
#include "game/economy/IUserDataCatalogue.h"
#include "game/economy/OutfitData.h"
#include "engine/core/Scene.h"
#include "game/rules/CurveData.h"
#include "game/rules/MatchRules.h"
#include "game/weapons/WeaponIdentifier.h"

namespace sb {

class Weapon;
class Map;
class MapStyle;

class GameData : public eng::SceneSystem, public ICatalogue {
 public:
  explicit GameData(eng::Scene& scene);
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;
  static GameData& Of(eng::Scene& scene);

  std::vector<Weapon*> weaponPool;  // templates, in catalogue order
  CurveData* curveData = nullptr;
  std::vector<Map*> maps;  // arena templates, in list order
  std::vector<MapStyle*> mapStyles;
  OutfitData outfitData;

  void LoadData();
  // The first template with that id; the pool's first for an id nobody has.
  Weapon* GetWeapon(int weaponId) const override;
  const CurveData* Curves() const override { return curveData; }
  const std::vector<Weapon*>& WeaponPool() const override { return weaponPool; }
  const OutfitData& Outfits() const override { return outfitData; }
  // The identifier of the first template with that id; none (logged) for an unknown id.
  ::sb::WeaponIdentifier* GetWeaponIdentifier(int weaponID) const;
  // The templates sold in the shop: the ones that may drop into an arena.
  std::vector<Weapon*> GetSpawnListWeapon() const;
  // Up to maxItem distinct templates the player does not own, in random order; none
  // when every weapon is owned.
  std::optional<std::vector<Weapon*>> GetRandomNotOwnerWeaponList(int maxItem) override;

  // The arena template with that id; none for an id no map has.
  Map* GetMap(int id) const;
  // The outfit of that slot with that id; none when the catalogue lacks it.
  const EquipmentProperty* GetEquipmentProperty(EquipmentType type, int id) const override;

  // Sets the arenas and outfits directly (tests, special stages).
  void SetMaps(std::vector<Map*> mapPool, std::vector<MapStyle*> styles);
  void SetOutfits(OutfitData outfits);

  // Sets the pool directly, sorted as LoadData sorts it (tests, special stages).
  void SetWeaponPool(std::vector<Weapon*> pool);
  // The catalogue as the save data sees it.
  const IUserDataCatalogue& Catalogue() const;

 private:
  class SaveView;
  eng::Scene& scene_;
  std::unique_ptr<SaveView> saveView_;
  Weapon* FindById(int weaponId) const;
};

}  // namespace sb
