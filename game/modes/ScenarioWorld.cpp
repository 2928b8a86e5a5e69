/*
 * Makes the parts of a scenario's stage in a scene and explains why a part cannot be made. The Add
 * functions that load an asset return null when the load fails, and the matching Check functions
 * try the same load again to put the reason in words, an empty string meaning no fault. Weapons
 * are looked up by id among the loaded weapon templates, so AddWeapon and CheckWeapon both rest on
 * FindWeapon. Spawn points are read from the map's template and need no copy in a scene.
 */
#include "game/modes/ScenarioWorld.h"

#include "engine/assets/Assets.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "game/arena/EnemySpawnController.h"
#include "game/arena/Map.h"
#include "game/arena/PlayerSpawnController.h"
#include "game/arena/StaticPolygonGround.h"
#include "game/match/GameData.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponSpawnerController.h"

namespace sb::ScenarioWorld {

eng::Object* AddGround(eng::Scene& scene, const ScenarioGround& g) {
  eng::Object* o = scene.CreateObject(g.name.empty() ? "Ground" : g.name);
  o->layer = eng::Layers::NameToLayer(g.layer);
  // An edge is an open line; otherwise the points bound a closed polygon. The same points shape
  // the collider and the drawing, so the two outlines agree.
  if (g.edge) {
    auto* edge = o->AddComponent<eng::EdgeCollider2D>();
    edge->friction = g.friction;
    edge->SetPoints(g.points);
  } else {
    auto* poly = o->AddComponent<eng::PolygonCollider2D>();
    poly->friction = g.friction;
    poly->SetPoints(g.points);
    // Way points round the outline, for the computer creatures to walk by.
    o->AddComponent<StaticPolygonGround>();
  }
  auto* shape = o->AddComponent<eng::SpriteShapeRenderer>();
  shape->points = g.points;
  shape->closed = !g.edge;
  shape->fillTileSize = 10;
  shape->SetStyle("ground_rock", {0.35f, 0.85f, 0.45f, 1});
  shape->edgeWidth = 2;
  shape->sortingOrder = 5;
  return o;
}

std::string CheckMap(const std::string& map) {
  try {
    eng::Assets::LoadTemplate(map);
    return {};
  } catch (const eng::AssetError& e) {
    return "no map asset \"" + map + "\" could be loaded (" + e.what() + ")";
  }
}

eng::Object* AddMap(eng::Scene& scene, const std::string& map) {
  try {
    return scene.Instantiate(eng::Assets::LoadTemplate(map));
  } catch (const eng::AssetError&) {
    return nullptr;
  }
}

std::string CheckTemplate(const std::string& path) {
  try {
    eng::Assets::LoadTemplate(path);
    return {};
  } catch (const eng::AssetError& e) {
    return "no template \"" + path + "\" could be loaded (" + e.what() + ")";
  }
}

eng::Object* AddPiece(eng::Scene& scene, const ScenarioPiece& piece) {
  try {
    eng::Object* o = scene.Instantiate(eng::Assets::LoadTemplate(piece.templateName), eng::Vec3(piece.position, 0),
                                       piece.rotation);
    if (o) o->name = piece.id;
    return o;
  } catch (const eng::AssetError&) {
    return nullptr;
  }
}

namespace {
// A map that fails to load and a map without the controller both give an empty list. The order of
// the controller's children matters, because a scenario picks its spawn point by index into this
// list.
template <class Controller>
std::vector<eng::Vec2> SpawnPoints(const std::string& map) {
  std::vector<eng::Vec2> out;
  eng::Object* tmpl = nullptr;
  try {
    tmpl = eng::Assets::LoadTemplate(map);
  } catch (const eng::AssetError&) {
    return out;
  }
  // A copy stands where its template stands, so the template's own poses serve.
  if (auto* spawns = tmpl->GetComponentInChildren<Controller>(true))
    for (eng::Transform* child : spawns->transform()->children()) out.push_back(child->position().xy());
  return out;
}
}  // namespace

std::vector<eng::Vec2> PlayerSpawnPoints(const std::string& map) { return SpawnPoints<PlayerSpawnController>(map); }
std::vector<eng::Vec2> EnemySpawnPoints(const std::string& map) { return SpawnPoints<EnemySpawnController>(map); }

void StartDrops(eng::Object& map, int level) {
  auto* m = map.GetComponent<Map>();
  // A map object without a Map component gets no drops, and nothing is reported.
  if (!m) return;
  GameData& data = GameData::Of(*map.scene());
  data.LoadData();
  std::vector<Weapon*> list;
  // Weapon ids are compared with the level directly: with an allowance of 2, say, level 3 admits
  // ids up to 5.
  for (Weapon* w : data.GetSpawnListWeapon())
    if (w->WeaponIdentifier.weaponId <= level + WeaponSpawnerController::kLevelAllowance) list.push_back(w);
  m->SetSpawnWeaponList(list);
  m->SpawnWeaponFirst();
  m->StartSpawnWeapon(true);
}

// Gives the template itself, not a copy. A catalogue that fails to load looks the same as an
// unknown id here; CheckWeapon tells the two apart.
Weapon* FindWeapon(int weaponId) {
  try {
    for (eng::Object* o : eng::Assets::LoadTemplates("Weapon"))
      if (Weapon* w = o->GetComponent<Weapon>(); w && w->WeaponIdentifier.weaponId == weaponId) return w;
  } catch (const eng::AssetError&) {
  }
  return nullptr;
}

std::string CheckWeapon(int weaponId) {
  if (FindWeapon(weaponId)) return {};
  // Collects the ids that do exist for the message, in the form "1, 2, 5".
  std::string known;
  try {
    for (eng::Object* o : eng::Assets::LoadTemplates("Weapon"))
      if (Weapon* w = o->GetComponent<Weapon>())
        known += (known.empty() ? "" : ", ") + std::to_string(w->WeaponIdentifier.weaponId);
  } catch (const eng::AssetError& e) {
    return std::string("the weapon catalogue cannot be loaded (") + e.what() + ")";
  }
  return "no weapon with the id " + std::to_string(weaponId) + " in the catalogue (" + known + ")";
}

Weapon* AddWeapon(eng::Scene& scene, int weaponId, eng::Vec2 position) {
  Weapon* tmpl = FindWeapon(weaponId);
  if (!tmpl) return nullptr;
  eng::Object* o = scene.Instantiate(tmpl->gameObject(), eng::Vec3(position, 0));
  return o->GetComponent<Weapon>();
}

}  // namespace sb::ScenarioWorld
