/*
 * Lists an arena's devices once and reports on them as JSON at each reading. Watch stores a name
 * and a reference for each device found, and Read goes through that list, so a device that has
 * since been destroyed keeps its entry and is shown as not present. World is separate from the
 * list and reads the scene's gravity directly.
 */
#include "game/modes/ScenarioDevices.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/arena/DeathZone.h"
#include "game/arena/JumpPad.h"
#include "game/arena/LaserTurret.h"
#include "game/arena/PhysicsObstacle.h"
#include "game/arena/Portal.h"
#include "game/arena/ZeroGravity.h"

namespace sb {

using json = nlohmann::ordered_json;

namespace {

// Keeps three decimals, so that 1.23456 is recorded as 1.235.
double R(double v) { return std::round(v * 1000.0) / 1000.0; }
json V(eng::Vec2 v) { return json::array({R(v.x), R(v.y)}); }

// Climbs from the object to its topmost parent, putting each name in front: a Pad under Map under
// Stage becomes "Stage/Map/Pad". Siblings of the same name get the same path.
std::string PathOf(const eng::Object& o) {
  std::string p = o.name;
  for (const eng::Transform* t = o.transform.parent(); t; t = t->parent()) p = t->object()->name + "/" + p;
  return p;
}

template <class T>
void Add(eng::Object& root, std::vector<eng::Component*>& out) {
  for (T* c : root.GetComponentsInChildren<T>(true)) out.push_back(c);
}

}  // namespace

// Entries are grouped by kind in the order below, then by place in the tree. The path is taken
// now, so it outlasts the device. A second call adds to the list and does not replace it.
void ScenarioDevices::Watch(eng::Object& root) {
  std::vector<eng::Component*> found;
  Add<JumpPad>(root, found);
  Add<PortalController>(root, found);
  Add<LaserTurret>(root, found);
  Add<DeathZone>(root, found);
  Add<PhysicsObstacle>(root, found);
  Add<ZeroGravity>(root, found);
  for (eng::Component* c : found) watched_.push_back({PathOf(*c->gameObject()), c});
}

json ScenarioDevices::Read() const {
  json out = json::array();
  for (const Watched& w : watched_) {
    json d = {{"id", w.id}, {"present", static_cast<bool>(w.device)}};
    eng::Component* c = w.device.get();
    // For a device that is gone the pointer is null and every cast here fails, leaving just "id"
    // and "present": false.
    if (auto* pad = dynamic_cast<JumpPad*>(c)) d["readyAt"] = R(pad->_readyAt);
    if (auto* turret = dynamic_cast<LaserTurret*>(c)) {
      eng::Vec2 from, to;
      // Without a beam the key is left out, which tells "off" from a beam ending at [0, 0].
      if (turret->Beam(from, to)) d["beamEnd"] = V(to);
    }
    if (auto* zone = dynamic_cast<DeathZone*>(c)) {
      eng::Rect r;
      // The rectangle's y is its lower side: y -50 with height 10 gives a top of -40.
      if (zone->Area(r)) d["top"] = R(r.y + r.height);
    }
    if (auto* obstacle = dynamic_cast<PhysicsObstacle*>(c)) {
      d["position"] = V(obstacle->transform()->position().xy());
      d["dissolving"] = obstacle->IsDisintegrating();
    }
    out.push_back(std::move(d));
  }
  return out;
}

json ScenarioDevices::World(eng::Scene& scene) {
  return {{"gravity", V(eng::PhysicsWorld::Of(scene).gravity())}, {"zeroGravityMaps", ZeroGravity::LiveIn(scene)}};
}

}  // namespace sb
