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

class Weapon;

struct CreatureReading {
  eng::Vec2 position;
  eng::Vec2 velocity;
  bool grounded = false;
  float heightFromGround = 0;  // the body's distance to the ground it hovers over
  float currentRotationOffset = 0;
  float health = 0;
  bool dead = false;
  bool webConnected = false;
  // The held weapon: its catalogue id (-1 with an empty hand), name and ammunition.
  int weaponId = -1;
  std::string weaponName;
  float ammo = 0;
  nlohmann::ordered_json stat = nlohmann::ordered_json::object();  // the creature's GameplayStat, field by field
};

class ScenarioCreature {
 public:
  // The template used when a scenario names none.
  static const char* DefaultTemplate();
  // Empty when this creature can be made as described; otherwise the fault and, in
  // `field`, the key at fault.
  static std::string CheckSpec(const ScenarioCreatureSpec& spec, std::string* field);
  // Makes the creature in `scene`; nullptr (and `error`) when its template cannot be made.
  static std::unique_ptr<ScenarioCreature> Spawn(eng::Scene& scene, const ScenarioCreatureSpec& spec,
                                                 std::string* error);
  // Whether computer control exists yet; without it "brain" changes nothing.
  static bool HasBrain();

  void OnMove(eng::Vec2 value);
  void OnJump(bool isPress);
  // The hand, as the player's buttons drive it: fire, the pick-up button (throw with a
  // weapon in hand, suck loose ones in without), and the wanted aim.
  void OnFire(bool isPress);
  void OnPickup(bool isPress);
  void Aim(eng::Vec2 direction);
  // Puts a loose weapon in the empty hand at the creature's hold point; false when the
  // creature has no hand or already holds one.
  bool Give(Weapon* weapon);
  CreatureReading Read() const;
  eng::Vec2 UpDirection() const;      // the creature's up in the world
  bool Alive() const;                 // the object still exists
  eng::Transform* Body() const;       // what a camera follows; nullptr once gone

 private:
  eng::Ref<eng::Object> root_;
  eng::Ref<eng::Component> controller_;
};

}  // namespace sb
