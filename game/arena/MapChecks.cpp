/*
 * Checks map templates and gathers each fault as a line of text, so one run reports as many as it
 * can. CheckEveryMap, registered at the bottom as the "maps" content check, loads the templates of
 * each map list, runs Check on them and adds the rules that span several maps, such as unique ids.
 * Check drives one Checker, whose methods append to a shared fault list. Grounds must come before
 * PointsInTheOpen, because it builds the outlines that the spawn points are tested against.
 * ItemArtFaults needs no map, so an item template can be checked alone.
 */
#include "game/arena/MapChecks.h"

#include <set>

#include "engine/assets/Assets.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Art.h"
#include "game/arena/MapStyle.h"
#include "game/arena/DynamicBoxGround.h"
#include "game/arena/DynamicPolygonGround.h"
#include "game/arena/EnemySpawnController.h"
#include "game/arena/IWeaponSpawner.h"
#include "game/arena/InGameItem.h"
#include "game/arena/ItemSpawnController.h"
#include "game/arena/LevelBounds.h"
#include "game/arena/Map.h"
#include "game/arena/PlayerSpawnController.h"
#include "game/arena/StaticPolygonGround.h"

namespace sb::MapChecks {

namespace {

using eng::Vec2;

// Builds the path by walking up the parents and putting each name in front; the root's own name is
// left out. A point P under S under the root gives "S/P", and the root itself gives ".".
std::string PathOf(const eng::Object& o, const eng::Object& root) {
  if (&o == &root) return ".";
  std::string p = o.name;
  for (const eng::Transform* t = o.transform.parent(); t && t->object() != &root; t = t->parent())
    p = t->object()->name + "/" + p;
  return p;
}

// Even-odd test: a ray runs from p towards larger x, and each edge it crosses flips the answer. In
// the square (0,0) (4,0) (4,4) (0,4), the point (1,1) crosses the edge at x = 4 but not the one at
// x = 0, so one flip leaves it inside. An empty outline gives false.
bool Inside(const std::vector<Vec2>& poly, Vec2 p) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    Vec2 a = poly[i], b = poly[j];
    // An end at exactly p's height counts as not above it, so a corner where the outline passes
    // through that height flips once, not twice. Level edges fail the first test, which keeps the
    // division from a zero divisor.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

struct Checker {
  const eng::Object& map;
  std::vector<std::string> faults;

  void Fault(const eng::Object& where, const std::string& what) { faults.push_back(PathOf(where, map) + ": " + what); }

  template <class T>
  std::vector<T*> All() const { return map.GetComponentsInChildren<T>(false); }

  void Bounds() {
    auto all = All<LevelBounds>();
    // Several LevelBounds are a fault, yet the first is still checked; only a map with none ends
    // here, as front() needs an element.
    if (all.size() != 1) {
      Fault(map, all.empty() ? "no LevelBounds" : "more than one LevelBounds");
      if (all.empty()) return;
    }
    sb::Bounds b;
    if (!all.front()->GetBounds(b)) return Fault(*all.front()->gameObject(), "LevelBounds needs both min and max");
    // A size of zero on either axis is a fault too, not just swapped corners.
    if (b.size.x <= 0 || b.size.y <= 0) Fault(*all.front()->gameObject(), "max must lie above and right of min");
  }

  template <class T>
  void Spawner(const char* what, int minPoints) {
    auto all = All<T>();
    // With none or several there is no single controller whose points could be counted, so the
    // count is skipped.
    if (all.size() != 1) return Fault(map, std::string(all.empty() ? "no " : "more than one ") + what);
    // Only direct children count as spawn points. One child where two are needed reads "has 1
    // spawn point, needs 2".
    int n = all.front()->transform()->childCount();
    if (n < minPoints)
      Fault(*all.front()->gameObject(), std::string(what) + " has " + std::to_string(n) + " spawn point" +
                                            (n == 1 ? "" : "s") + ", needs " + std::to_string(minPoints));
  }

  // Tests each component against the interface, so a dropper of any class that implements
  // IWeaponSpawner is accepted.
  static bool HasDropper(eng::Object& o) {
    for (auto& c : o.components())
      if (dynamic_cast<IWeaponSpawner*>(c.get())) return true;
    return false;
  }

  void Droppers() {
    eng::Object* fixed = map.FindChild(Map::kFixedWeapons);
    eng::Object* weapons = map.FindChild(Map::kWeaponSpawner);
    // One source of weapons is enough, and a map may have both. The tests below then apply to
    // whichever exists.
    if (!weapons && !fixed) Fault(map, "no WeaponSpawner and no FixedWeapons");
    if (weapons && weapons->transform.childCount() == 0) Fault(*weapons, "no drop points");
    if (weapons && !HasDropper(*weapons)) Fault(*weapons, "no weapon dropper component: the match would drop nothing");
    if (weapons && !map.FindChild(Map::kWeaponPrimary)) Fault(map, "a WeaponSpawner needs a WeaponPrimary point");
    if (fixed && fixed->transform.childCount() == 0) Fault(*fixed, "no fixed weapon points");
    // A missing ItemSpawner is no fault here, since only maps of the "Map" list need one;
    // CheckEveryMap adds that rule.
    eng::Object* items = map.FindChild(Map::kItemSpawner);
    if (items && items->transform.childCount() == 0) Fault(*items, "no drop points");
    if (items) ItemDropper(*items);
  }

  // Stops at the first missing link, because each test reads through the pointer that the one
  // before it checked.
  void ItemDropper(eng::Object& items) {
    auto* dropper = items.GetComponent<ItemSpawnController>();
    if (!dropper) return Fault(items, "no item dropper component: the match would drop nothing");
    if (!dropper->itemPrefab) return Fault(items, "the item dropper has no itemPrefab");
    for (const std::string& f : ItemArtFaults(*dropper->itemPrefab)) Fault(items, f);
  }

  // Compares layer numbers looked up by name, so the layer settings must be loaded before this
  // runs.
  void OnWorldLayer(const eng::Object& ground) {
    static const char* kWorld[] = {"World", "DynamicWorld", "DynamicWorldLegCollider"};
    for (const char* name : kWorld)
      if (ground.layer == eng::Layers::NameToLayer(name)) return;
    Fault(ground, "a ground piece must lie on World, DynamicWorld or DynamicWorldLegCollider");
  }

  // An outline in world space with the ground it came from. The pointer is borrowed from the map
  // and holds only while the map lives.
  struct Solid {
    const eng::Object* ground;
    std::vector<Vec2> outline;
  };

  // Reports faulty grounds and returns the outlines fit for the inside test. Grounds without their
  // collider are left out, so if all are, "no ground pieces" is reported on top of their own
  // faults.
  std::vector<Solid> Grounds() {
    std::vector<Solid> solids;
    auto polygon = [&](const eng::Object& o) {
      auto* poly = o.GetComponent<eng::PolygonCollider2D>();
      if (!poly) return Fault(o, "a polygon ground needs a PolygonCollider2D");
      OnWorldLayer(o);
      auto outline = StaticPolygonGround::WorldOutline(*poly);
      // Uses the same steps as StaticPolygonGround::UpdatePath, so the count is the one a static
      // ground gets in play.
      size_t n = WorldGround::BuildPath(outline).size();
      if (static_cast<int>(n) < kMinWayPoints)
        Fault(o, "the outline gives " + std::to_string(n) + " way point" + (n == 1 ? "" : "s") + ", needs " +
                     std::to_string(kMinWayPoints) + " (points more than 10 apart)");
      // Fewer than three points enclose no area, so nothing could lie inside. The move comes last
      // because it empties the outline.
      if (outline.size() >= 3) solids.push_back({&o, std::move(outline)});
    };
    for (auto* g : All<StaticPolygonGround>()) polygon(*g->gameObject());
    for (auto* g : All<DynamicPolygonGround>()) polygon(*g->gameObject());
    for (auto* g : All<DynamicBoxGround>()) {
      auto* box = g->GetComponent<eng::BoxCollider2D>();
      if (!box) {
        Fault(*g->gameObject(), "a box ground needs a BoxCollider2D");
        continue;
      }
      OnWorldLayer(*g->gameObject());
      solids.push_back({g->gameObject(), DynamicBoxGround::WorldCorners(*box)});
    }
    if (solids.empty()) Fault(map, "no ground pieces");
    return solids;
  }

  // A creature or a weapon made inside a ground would be pushed out somewhere random.
  void PointsInTheOpen(const std::vector<Solid>& solids) {
    // First the parents whose children are points, then the points themselves. Spawners that were
    // reported as surplus are included, so their points are tested as well.
    std::vector<const eng::Object*> sets;
    for (auto* c : All<PlayerSpawnController>()) sets.push_back(c->gameObject());
    for (auto* c : All<EnemySpawnController>()) sets.push_back(c->gameObject());
    for (const char* name : {Map::kWeaponSpawner, Map::kItemSpawner, Map::kFixedWeapons})
      if (eng::Object* o = map.FindChild(name)) sets.push_back(o);
    std::vector<const eng::Object*> points;
    for (auto* set : sets)
      for (eng::Transform* t : set->transform.children()) points.push_back(t->object());
    // WeaponPrimary is a point itself, not a parent of points, so it joins the list directly.
    if (eng::Object* p = map.FindChild(Map::kWeaponPrimary)) points.push_back(p);
    for (auto* p : points) {
      Vec2 at = p->transform.position().xy();
      for (auto& s : solids)
        if (Inside(s.outline, at)) {
          // One report per point is enough: the break stops a point in two overlapping grounds
          // from being listed twice.
          Fault(*p, "the spawn point lies inside the ground " + PathOf(*s.ground, map));
          break;
        }
    }
  }
};

}  // namespace

// No fault ends the run early: even a root without a Map component goes through the remaining
// checks.
std::vector<std::string> Check(const eng::Object& map) {
  Checker c{map, {}};
  if (!map.GetComponent<Map>()) c.Fault(map, "the root has no Map component");
  c.Bounds();
  c.Spawner<PlayerSpawnController>("PlayerSpawnController", kMinPlayerSpawnPoints);
  c.Spawner<EnemySpawnController>("EnemySpawnController", kMinEnemySpawnPoints);
  c.Droppers();
  c.PointsInTheOpen(c.Grounds());
  return c.faults;
}

std::vector<std::string> ItemArtFaults(const InGameItem& item) {
  std::vector<std::string> faults;
  for (ItemType kind : kAllItemTypes) {
    // The enum value is the index into the names, so the name table must follow the order of the
    // values.
    std::string name = eng::EnumNames<ItemType>::names[static_cast<int>(kind)];
    std::string art = item.SpriteOf(kind);
    // An empty name means that the kind has no picture set; a named picture whose natural width is
    // not above zero counts as missing art.
    if (art.empty()) faults.push_back("the item " + item.gameObject()->name + " has no picture for " + name);
    else if (eng::Art::NaturalSize(art).x <= 0)
      faults.push_back("the item " + item.gameObject()->name + " shows " + name + " as \"" + art +
                       "\", which has no art (content/art/" + art + ".svg)");
  }
  return faults;
}

// CheckEveryMap compares against the name "Map" for its arena rules, so renaming that entry here
// alone would switch them off.
std::vector<std::string> MapLists() {
  return {"Map", "TrainingMap", "TutorialMap", "ShowcaseMap", "ShowcaseDuelMaps", "ShowcaseCrowdMap"};
}

namespace {

// A style's id picks its background, and its art must be there to draw the grounds.
void CheckStyles(std::vector<eng::AssetError>& faults) {
  std::set<int> ids;
  for (const std::string& path : eng::Assets::List("MapStyle")) {
    std::string file = "content/" + path + ".json";
    MapStyle* style = nullptr;
    try {
      style = eng::Assets::Load<MapStyle>(path);
    } catch (const eng::AssetError&) {
      continue;  // the loading pass reports it
    }
    // The file loaded, but as something other than a MapStyle.
    if (!style) {
      faults.emplace_back(file, "", "is not a MapStyle");
      continue;
    }
    if (style->id < 0) faults.emplace_back(file, "/id", "a style id is 0 or more");
    // insert reports false for an id already in the set, so the later of two files with id 3 gets
    // the fault. A negative id is recorded too, and its repeat draws both faults.
    if (!ids.insert(style->id).second) faults.emplace_back(file, "/id", "style id " + std::to_string(style->id) + " is used twice");
    const SpriteShapeProfile& p = style->SpriteShapeProfile;
    // An empty name is allowed and means no art for that part; only a name without art is a fault.
    for (const std::string* art : {&p.fillSprite, &p.edgeSprite})
      if (!art->empty() && eng::Art::NaturalSize(*art).x <= 0)
        faults.emplace_back(file, "/SpriteShapeProfile", "no art \"" + *art + "\" (content/art/" + *art + ".svg)");
  }
}

std::vector<eng::AssetError> CheckEveryMap() {
  std::vector<eng::AssetError> faults;
  // Map grounds name their layers; the checks run in no set order, so read them here
  // too (the physics check reports a broken settings file).
  if (eng::Layers::NameToLayer("World") < 0) eng::LoadPhysicsSettings(eng::Assets::ContentDir() + "/physics.json", nullptr);
  // Holds the ids of "Map" arenas only; maps in the other lists may repeat them.
  std::set<int> ids;
  for (const std::string& list : MapLists())
    for (const std::string& path : eng::Assets::List(list)) {
      eng::Object* map = nullptr;
      try {
        map = eng::Assets::LoadTemplate(path);
      } catch (const eng::AssetError&) {
        continue;  // the loading pass reports it
      }
      for (auto& f : Check(*map)) faults.emplace_back("content/" + path + ".json", "", f);
      auto* m = map->GetComponent<Map>();
      if (list == "Map" && !map->FindChild(Map::kItemSpawner))
        faults.emplace_back("content/" + path + ".json", "", "a match arena drops buff items: it needs an ItemSpawner");
      // A map without a Map component has no id to compare, and Check has reported it already. The
      // list test comes before insert, so other lists add nothing to the set.
      if (m && list == "Map" && !ids.insert(m->id).second)
        faults.emplace_back("content/" + path + ".json", "", "map id " + std::to_string(m->id) + " is used twice");
    }
  // With an empty list the loop above would find nothing to fault, so that case is reported by
  // itself.
  if (eng::Assets::List("Map").empty()) faults.emplace_back("content/assets.json", "/lists/Map", "no match arenas");
  CheckStyles(faults);
  return faults;
}

}  // namespace

}  // namespace sb::MapChecks

ENG_CONTENT_CHECK("maps", sb::MapChecks::CheckEveryMap)
