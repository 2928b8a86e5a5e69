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
#include "game/modes/ScenarioWorld.h"

namespace sb::ScenarioRunner {

using json = nlohmann::ordered_json;

namespace {

// Three decimals keep the lines short and the same on every machine that rounds alike.
double R(double v) { return std::round(v * 1000.0) / 1000.0; }
json V(eng::Vec2 v) { return json::array({R(v.x), R(v.y)}); }

json Rounded(const json& stat) {
  json out = json::object();
  for (auto it = stat.begin(); it != stat.end(); ++it)
    out[it.key()] = it->is_number_float() ? json(R(it->get<double>())) : *it;
  return out;
}

struct Actor {
  const ScenarioCreatureSpec* spec = nullptr;
  std::unique_ptr<ScenarioCreature> creature;
  size_t next = 0;  // first timeline entry not yet played
  eng::Vec2 move;
  bool relative = false;
  CreatureReading last;
  // For the summary.
  int groundedSteps = 0;
  eng::Vec2 velocitySum, low, high;
  double distance = 0;
  bool seen = false;
};

// Plays the timeline entries that are due, first thing in each physics step, so the
// creatures act on them in the same step, as they would on a player's input.
class ScenarioDirector : public eng::Behaviour {
 public:
  std::vector<Actor>* actors = nullptr;
  void FixedUpdate() override {
    float now = eng::Time::time() + 1e-4f;
    for (Actor& a : *actors) {
      const auto& tl = a.spec->timeline;
      for (; a.next < tl.size() && tl[a.next].at <= now; ++a.next) {
        const ScenarioInput& in = tl[a.next];
        if (!a.creature->Alive()) continue;
        if (in.Has("move")) {
          a.move = in.move;
          a.relative = in.relative;
          if (!a.relative) a.creature->OnMove(a.move);
        }
        if (in.Has("jump")) a.creature->OnJump(in.jump);
      }
      if (a.relative && a.creature->Alive()) {
        eng::Vec2 up = a.creature->UpDirection();
        eng::Vec2 ahead{up.y, -up.x};
        a.creature->OnMove(ahead * a.move.x + up * a.move.y);
      }
    }
  }
};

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
          {"stat", Rounded(r.stat)}};
}

void Account(Actor& a, const CreatureReading& r) {
  if (!a.seen) {
    a.low = a.high = r.position;
    a.seen = true;
  } else {
    a.distance += eng::Vec2::Distance(a.last.position, r.position);
  }
  a.low = {std::min(a.low.x, r.position.x), std::min(a.low.y, r.position.y)};
  a.high = {std::max(a.high.x, r.position.x), std::max(a.high.y, r.position.y)};
  a.velocitySum += r.velocity;
  if (r.grounded) a.groundedSteps++;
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
  if (seconds >= 0) scenario.seconds = static_cast<float>(seconds);
  return Run(scenario, path, out, err);
}

int Run(const ScenarioFile& scenario, const std::string& fileName, std::ostream& out, std::ostream& err) {
  eng::Time::detail::Reset();
  eng::Time::SetTimeScale(1);
  eng::Random::Seed(static_cast<uint64_t>(scenario.seed));
  auto scene = std::make_unique<eng::Scene>("scenario");
  eng::Scene* previous = eng::Scene::current();
  eng::Scene::SetCurrent(scene.get());
  struct Restore {
    eng::Scene* previous;
    ~Restore() { eng::Scene::SetCurrent(previous); }
  } restore{previous};
  if (scenario.hasGravity) eng::PhysicsWorld::Of(*scene).SetGravity(scenario.gravity);

  std::vector<Actor> actors(scenario.creatures.size());
  auto* director = scene->CreateObject("Scenario")->AddComponent<ScenarioDirector>();
  director->actors = &actors;

  if (!scenario.stage.map.empty() && !ScenarioWorld::AddMap(*scene, scenario.stage.map)) {
    err << "silkbrawl: " << ScenarioFault{fileName, "/stage/map", ScenarioWorld::CheckMap(scenario.stage.map)}.Message()
        << "\n";
    return 1;
  }
  for (const ScenarioGround& g : scenario.stage.grounds) ScenarioWorld::AddGround(*scene, g);
  for (size_t i = 0; i < actors.size(); ++i) {
    const ScenarioCreatureSpec& spec = scenario.creatures[i];
    std::string error;
    actors[i].spec = &spec;
    actors[i].creature = ScenarioCreature::Spawn(*scene, spec, &error);
    if (!actors[i].creature) {
      err << "silkbrawl: " << ScenarioFault{fileName, "/creatures/" + std::to_string(i) + "/template", error}.Message()
          << "\n";
      return 1;
    }
    if (spec.brain && !ScenarioCreature::HasBrain())
      err << "silkbrawl: " << fileName << ": /creatures/" << i
          << "/brain: computer control is not built yet; the creature follows its timeline only\n";
  }

  const long steps = std::lround(scenario.seconds / eng::Time::kFixedDeltaTime);
  long lines = 0;
  for (long step = 1; step <= steps; ++step) {
    scene->Frame(eng::Time::kFixedDeltaTime);
    bool record = step % scenario.recordEvery == 0 || step == steps;
    json creatures = json::array();
    for (Actor& a : actors) {
      CreatureReading r = a.creature->Alive() ? a.creature->Read() : a.last;
      if (!a.creature->Alive()) r.dead = true;
      Account(a, r);
      a.last = r;
      if (record) creatures.push_back(Line(a, r));
    }
    if (!record) continue;
    out << json{{"step", step}, {"time", R(step * eng::Time::kFixedDeltaTime)}, {"creatures", creatures}}.dump()
        << "\n";
    lines++;
  }

  json summary = json::array();
  for (Actor& a : actors) {
    double n = static_cast<double>(std::max(1L, steps));
    json s = Line(a, a.last);
    s.erase("velocity");
    s["groundedFraction"] = R(a.groundedSteps / n);
    s["meanVelocity"] = V(a.velocitySum / static_cast<float>(n));
    s["distance"] = R(a.distance);
    s["min"] = V(a.low);
    s["max"] = V(a.high);
    summary.push_back(std::move(s));
  }
  out << json{{"summary",
               {{"scenario", scenario.name},
                {"file", fileName},
                {"steps", steps},
                {"seconds", R(steps * eng::Time::kFixedDeltaTime)},
                {"lines", lines},
                {"creatures", summary}}}}
             .dump()
      << "\n";
  out.flush();
  return 0;
}

}  // namespace sb::ScenarioRunner
