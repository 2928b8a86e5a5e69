/*
 * Turns a parsed scenario into a scene, steps it and writes JSON readings. RunFile loads the file
 * and hands it to Run, which makes a new scene current, builds the stage, spawns the creatures
 * into a ScenarioTimeline and loops over fixed steps. In each step the due pieces are placed, the
 * scene advances, and then each creature is read and its totals are updated, whether or not that
 * step is printed. Map, starting pieces, grounds and loose weapons must exist before the creatures
 * spawn. A part that cannot be made ends the run with 1.
 */
#include "game/modes/ScenarioRunner.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/modes/ScenarioCreature.h"
#include "game/modes/ScenarioDevices.h"
#include "game/modes/ScenarioTimeline.h"
#include "game/modes/ScenarioWorld.h"
#include "game/screens/GameSettings.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponSpawnedManager.h"

namespace sb::ScenarioRunner {

using json = nlohmann::ordered_json;

namespace {

// Three decimals keep the lines short and the same on every machine that rounds alike.
double R(double v) { return std::round(v * 1000.0) / 1000.0; }
json V(eng::Vec2 v) { return json::array({R(v.x), R(v.y)}); }

// Rounds floats at the top level only; whole numbers, strings and nested values pass through as
// they are. 0.12345 becomes 0.123, an integer 3 stays 3.
json Rounded(const json& stat) {
  json out = json::object();
  for (auto it = stat.begin(); it != stat.end(); ++it)
    out[it.key()] = it->is_number_float() ? json(R(it->get<double>())) : *it;
  return out;
}

struct Actor {
  const ScenarioCreatureSpec* spec = nullptr;
  ScenarioCreature* creature = nullptr;  // owned by the scene's timeline
  CreatureReading last;
  // For the summary.
  int groundedSteps = 0;
  eng::Vec2 velocitySum, low, high;
  double distance = 0;
  bool seen = false;
  float health = 0;  // at the last reading, from the moment of spawning
  double damageTaken = 0;
};

// Keys print in the order written here, as ordered_json keeps it. A weapon id below 0 prints null,
// so the key is never left out.
json Line(const Actor& a, const CreatureReading& r) {
  return {{"id", a.spec->id},
          {"position", V(r.position)},
          {"velocity", V(r.velocity)},
          {"grounded", r.grounded},
          {"heightFromGround", R(r.heightFromGround)},
          {"currentRotationOffset", R(r.currentRotationOffset)},
          {"health", R(r.health)},
          {"dead", r.dead},
          {"webConnected", r.webConnected},
          {"weapon", r.weaponId < 0 ? json(nullptr)
                                    : json{{"id", r.weaponId}, {"name", r.weaponName}, {"ammo", R(r.ammo)}}},
          {"stat", Rounded(r.stat)}};
}

// Must run before `last` is overwritten, since distance is measured from the previous reading. It
// adds up the path: from x 0 to 3 and back gives 6.
void Account(Actor& a, const CreatureReading& r) {
  if (!a.seen) {
    // The first reading opens the box; starting from zeros would stretch it to the origin. A
    // creature first seen at (5, 3) gets low and high (5, 3).
    a.low = a.high = r.position;
    a.seen = true;
  } else {
    a.distance += eng::Vec2::Distance(a.last.position, r.position);
  }
  a.low = {std::min(a.low.x, r.position.x), std::min(a.low.y, r.position.y)};
  a.high = {std::max(a.high.x, r.position.x), std::max(a.high.y, r.position.y)};
  a.velocitySum += r.velocity;
  if (r.grounded) a.groundedSteps++;
  // Health lost to hits; healing does not pay it back.
  if (r.health < a.health) a.damageTaken += a.health - r.health;
  // Follows the reading up as well as down, so a later hit is measured from the healed level: 100,
  // 70, 90, 60 counts 30 + 30 = 60.
  a.health = r.health;
}

}  // namespace

int RunFile(const std::string& path, std::ostream& out, std::ostream& err, double seconds) {
  ScenarioFile scenario;
  ScenarioFault fault;
  int more = 0;
  if (!LoadScenarioFile(path, scenario, fault, &more)) {
    err << "silkbrawl: " << fault.Message();
    if (more > 0) err << " (and " << more << " more fault" << (more == 1 ? "" : "s") << ")";
    err << "\n";
    return 1;
  }
  // Zero is a length too: no step runs and only the summary is printed.
  if (seconds >= 0) scenario.seconds = static_cast<float>(seconds);
  return Run(scenario, path, out, err);
}

int Run(const ScenarioFile& scenario, const std::string& fileName, std::ostream& out, std::ostream& err) {
  eng::Random::Seed(static_cast<uint64_t>(scenario.seed));
  auto scene = std::make_unique<eng::Scene>("scenario");
  eng::Scene* previous = eng::Scene::current();
  eng::Scene::SetCurrent(scene.get());
  // Declared after `scene`, so it is destroyed first: on each return below, the previous scene is
  // current again before this one is freed.
  struct Restore {
    eng::Scene* previous;
    ~Restore() { eng::Scene::SetCurrent(previous); }
  } restore{previous};
  if (scenario.hasGravity) eng::PhysicsWorld::Of(*scene).SetGravity(scenario.gravity);
  // The switches a zero-gravity map throws; it keeps the gravity set just above.
  scene->CreateObject("Settings")->AddComponent<GameSettings>();

  std::vector<Actor> actors(scenario.creatures.size());
  // First in the scene, so its inputs come before every creature's step.
  auto* timeline = scene->CreateObject("Scenario")->AddComponent<ScenarioTimeline>();

  ScenarioDevices devices;
  // The live-weapon list, as in a match: the dropper pauses while it holds enough loose
  // weapons, and the computer creatures find their weapons through it.
  if (scenario.stage.drops) scene->CreateObject("Weapons")->AddComponent<WeaponSpawnedManager>();
  eng::Object* map = nullptr;
  if (!scenario.stage.map.empty() && !(map = ScenarioWorld::AddMap(*scene, scenario.stage.map))) {
    // AddMap gives only null on failure, so CheckMap tries the load again to get the reason as
    // text.
    err << "silkbrawl: " << ScenarioFault{fileName, "/stage/map", ScenarioWorld::CheckMap(scenario.stage.map)}.Message()
        << "\n";
    return 1;
  }
  if (map) devices.Watch(*map);
  // Pieces due at the start are on the stage before the creatures; later ones come in
  // at the start of the step they are due in.
  struct Placed {
    const ScenarioPiece* piece;
    eng::Ref<eng::Object> object;
    bool placed = false;
  };
  std::vector<Placed> pieces;
  for (const ScenarioPiece& piece : scenario.stage.pieces) pieces.push_back({&piece, nullptr});
  auto placeDue = [&](float now) -> bool {
    for (size_t i = 0; i < pieces.size(); ++i) {
      Placed& p = pieces[i];
      if (!p.placed && now >= p.piece->at) {
        // Set before the piece is made and never cleared, so a piece removed later is not placed a
        // second time.
        p.placed = true;
        eng::Object* o = ScenarioWorld::AddPiece(*scene, *p.piece);
        if (!o) {
          err << "silkbrawl: "
              << ScenarioFault{fileName, "/stage/pieces/" + std::to_string(i) + "/template",
                               ScenarioWorld::CheckTemplate(p.piece->templateName)}
                     .Message()
              << "\n";
          return false;
        }
        p.object = o;
        devices.Watch(*o);
      }
      // A negative `removeAt` keeps the piece for the whole run. The test of `object` skips pieces
      // that are not placed yet.
      if (p.object && p.piece->removeAt >= 0 && now >= p.piece->removeAt) scene->Destroy(p.object.get());
    }
    return true;
  };
  if (!placeDue(0)) return 1;
  // Fixed once, and true even for pieces that are not due yet, so the device and world keys stand
  // in all the step lines or in none.
  const bool recordDevices = !devices.empty() || !pieces.empty();
  for (const ScenarioGround& g : scenario.stage.grounds) ScenarioWorld::AddGround(*scene, g);
  for (size_t i = 0; i < scenario.stage.weapons.size(); ++i) {
    const ScenarioWeapon& w = scenario.stage.weapons[i];
    if (!ScenarioWorld::AddWeapon(*scene, w.weapon, w.position)) {
      err << "silkbrawl: "
          << ScenarioFault{fileName, "/stage/weapons/" + std::to_string(i) + "/weapon", ScenarioWorld::CheckWeapon(w.weapon)}
                 .Message()
          << "\n";
      return 1;
    }
  }
  for (size_t i = 0; i < actors.size(); ++i) {
    const ScenarioCreatureSpec& spec = scenario.creatures[i];
    std::string error;
    actors[i].spec = &spec;
    // A copy is moved, as the scenario is const. The spec's position is an offset from the spawn
    // point: (1, 0) with a point at (10, 2) spawns at (11, 2). An index past the list's end adds
    // nothing.
    ScenarioCreatureSpec placed = spec;
    if (spec.spawnPoint >= 0) {
      std::vector<eng::Vec2> points = ScenarioWorld::PlayerSpawnPoints(scenario.stage.map);
      if (static_cast<size_t>(spec.spawnPoint) < points.size()) placed.position += points[spec.spawnPoint];
    }
    if (spec.enemySpawnPoint >= 0) {
      std::vector<eng::Vec2> points = ScenarioWorld::EnemySpawnPoints(scenario.stage.map);
      if (static_cast<size_t>(spec.enemySpawnPoint) < points.size()) placed.position += points[spec.enemySpawnPoint];
    }
    auto creature = ScenarioCreature::Spawn(*scene, placed, &error);
    if (!creature) {
      err << "silkbrawl: " << ScenarioFault{fileName, "/creatures/" + std::to_string(i) + "/template", error}.Message()
          << "\n";
      return 1;
    }
    if (spec.weapon != -1) {
      Weapon* w = ScenarioWorld::AddWeapon(*scene, spec.weapon, placed.position);
      if (!w || !creature->Give(w)) {
        err << "silkbrawl: "
            << ScenarioFault{fileName, "/creatures/" + std::to_string(i) + "/weapon",
                             w ? "this creature has no hand to hold a weapon" : ScenarioWorld::CheckWeapon(spec.weapon)}
                   .Message()
            << "\n";
        return 1;
      }
    }
    // The baseline for the damage total: left at 0, a loss in the first step would not be noticed.
    actors[i].health = creature->Read().health;
    actors[i].creature = timeline->Add(std::move(creature), spec.timeline);
    if (spec.brain && !ScenarioCreature::HasBrain())
      err << "silkbrawl: " << fileName << ": /creatures/" << i
          << "/brain: computer control is not built yet; the creature follows its timeline only\n";
  }

  if (map && scenario.stage.drops) {
    int level = 1;
    for (const ScenarioCreatureSpec& c : scenario.creatures)
      if (c.player) {
        level = c.level;
        break;
      }
    ScenarioWorld::StartDrops(*map, level);
  }

  // Rounded to the nearest step, not cut off, so that a float quotient such as 49.9999 still gives
  // 50 steps.
  const long steps = std::lround(scenario.seconds / eng::Time::kFixedDeltaTime);
  long lines = 0;
  for (long step = 1; step <= steps; ++step) {
    if (!placeDue(eng::Time::time())) return 1;
    scene->Frame(eng::Time::kFixedDeltaTime);
    // The last step is recorded even when it is no multiple: 25 steps with `recordEvery` 10 print
    // steps 10, 20 and 25. `recordEvery` must not be 0.
    bool record = step % scenario.recordEvery == 0 || step == steps;
    json creatures = json::array();
    for (Actor& a : actors) {
      // A creature that is gone is not read again; its last reading stands in, marked dead, and
      // repeating it adds no distance or damage.
      CreatureReading r = a.creature->Alive() ? a.creature->Read() : a.last;
      if (!a.creature->Alive()) r.dead = true;
      Account(a, r);
      a.last = r;
      if (record) creatures.push_back(Line(a, r));
    }
    if (!record) continue;
    json line = {{"step", step}, {"time", R(step * eng::Time::kFixedDeltaTime)}, {"creatures", creatures}};
    if (recordDevices) {
      line["devices"] = devices.Read();
      line["world"] = ScenarioDevices::World(*scene);
    }
    out << line.dump() << "\n";
    lines++;
  }

  json summary = json::array();
  for (Actor& a : actors) {
    // At least 1, so a run of no steps divides by 1 and not by 0.
    double n = static_cast<double>(std::max(1L, steps));
    json s = Line(a, a.last);
    s.erase("velocity");
    s["groundedFraction"] = R(a.groundedSteps / n);
    s["meanVelocity"] = V(a.velocitySum / static_cast<float>(n));
    s["distance"] = R(a.distance);
    s["damageTaken"] = R(a.damageTaken);
    s["min"] = V(a.low);
    s["max"] = V(a.high);
    summary.push_back(std::move(s));
  }
  json last = {{"scenario", scenario.name},
               {"file", fileName},
               {"steps", steps},
               {"seconds", R(steps * eng::Time::kFixedDeltaTime)},
               {"lines", lines},
               {"creatures", summary}};
  if (recordDevices) {
    last["devices"] = devices.Read();
    last["world"] = ScenarioDevices::World(*scene);
  }
  out << json{{"summary", last}}.dump() << "\n";
  out.flush();
  return 0;
}

}  // namespace sb::ScenarioRunner
