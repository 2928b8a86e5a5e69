#pragma once
// The one seam between the scenario runner (and the lab) and the creature: make one from
// its template, steer it the way player input does, and read what a scenario records.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/modes/ScenarioFile.h"

namespace sb {

struct CreatureReading {
  eng::Vec2 position;
  eng::Vec2 velocity;
  bool grounded = false;
  float heightFromGround = 0;  // the body's distance to the ground it hovers over
  float currentRotationOffset = 0;
  float health = 0;
  bool dead = false;
  bool webConnected = false;
  nlohmann::ordered_json stat = nlohmann::ordered_json::object();  // the creature's GameplayStat, field by field
};

class ScenarioCreature {
 public:
  // The template used when a scenario names none.
  static const char* DefaultTemplate();
  // Empty when the spec can be spawned; otherwise the fault and, in `field`, its key.
  static std::string CheckSpec(const ScenarioCreatureSpec& spec, std::string* field);
  // Makes the creature in `scene`; nullptr (and `error`) when its template cannot be made.
  static std::unique_ptr<ScenarioCreature> Spawn(eng::Scene& scene, const ScenarioCreatureSpec& spec,
                                                 std::string* error);
  // Whether computer control exists yet; without it "brain" changes nothing.
  static bool HasBrain();

  void OnMove(eng::Vec2 value);
  void OnJump(bool isPress);
  CreatureReading Read() const;
  eng::Vec2 UpDirection() const;      // the creature's up in the world
  bool Alive() const;                 // the object still exists
  eng::Transform* Body() const;       // what a camera follows; nullptr once gone

 private:
  eng::Ref<eng::Object> root_;
  eng::Ref<eng::Component> controller_;
};

}  // namespace sb
