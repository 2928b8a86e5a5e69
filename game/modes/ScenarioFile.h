#pragma once
// A scenario file: a stage, the creatures on it, and what each one is told to do when.
//
//   { "name": "walk right", "seconds": 6, "recordEvery": 1, "seed": 1,
//     "gravity": [0, -250],                                  (optional: the layer settings' own)
//     "stage": { "map": "",                                  (a map asset, instead of or beside grounds)
//                "drops": false,                             (the map's weapon dropper runs as in a match)
//                "grounds": [ { "name": "Floor", "points": [[-300, 0], [300, 0], [300, -40], [-300, -40]],
//                               "layer": "World", "edge": false, "friction": 0.4 } ],
//                "weapons": [ { "weapon": 3, "position": [40, 10] } ],     (loose weapons by catalogue id)
//                "pieces": [ { "id": "pad", "template": "arena/devices/JumpPad", "position": [0, 0],
//                              "rotation": 0, "at": 0, "removeAt": 4 } ] },   (any template: a
//                                       device, a course of them, a whole map; placed at "at"
//                                       seconds, taken away at "removeAt", -1 or absent: kept)
//     "creatures": [ { "id": "hero", "template": "...", "skin": "robot", "level": 1,
//                      "player": true, "position": [0, 20], "brain": false,
//                      "spawnPoint": 0,                      (stands on the map's player spawn point of
//                                                             this index; "position" is then measured from it)
//                      "enemySpawnPoint": 0,                 (the same for the map's enemy spawn points)
//                      "weapon": 0,                          (held from the start; -1 or absent: none)
//                      "timeline": [ { "at": 0.5, "move": [1, 0] },
//                                    { "at": 1.0, "aim": [1, 0.2], "fire": true },
//                                    { "at": 1.5, "fire": false },
//                                    { "at": 1.8, "fireFor": 0.3 },
//                                    { "at": 2.0, "jump": true },
//                                    { "at": 2.4, "jump": false, "pickup": true } ] } ] }
//
// A timeline entry says what changes at a moment of game time; every key but "at" is
// optional and only the keys given change anything ("move" holds until the next "move";
// "relative": true turns that move with the creature; "jump", "fire" and "pickup":
// true presses, false releases; "fireFor" presses fire and releases it that many
// seconds later; "aim" sets the wanted aiming direction, which holds until the next
// "aim"). New controls are new optional keys, so older
// files keep their meaning. Unknown keys are faults, so a misspelt control never passes
// silently; keys starting with "_" are comments.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace sb {

struct ScenarioGround {
  std::string name;
  std::vector<eng::Vec2> points;
  std::string layer = "World";
  bool edge = false;  // an open chain of segments instead of a filled outline
  float friction = 0.4f;

  void Fields(eng::FieldVisitor& v) {
    v("name", name);
    v("points", points);
    v("layer", layer);
    v("edge", edge);
    v("friction", friction);
  }
};

// A weapon of the catalogue lying loose on the stage from the start.
struct ScenarioWeapon {
  int weapon = 0;  // the catalogue's weapon id
  eng::Vec2 position;

  void Fields(eng::FieldVisitor& v) {
    v("weapon", weapon);
    v("position", position);
  }
};

// A template placed on the stage at `at` seconds, and taken away at `removeAt`.
struct ScenarioPiece {
  std::string id;
  std::string templateName;
  eng::Vec2 position;
  float rotation = 0;
  float at = 0;
  float removeAt = -1;  // below 0: it stays

  void Fields(eng::FieldVisitor& v) {
    v("id", id);
    v("template", templateName);
    v("position", position);
    v("rotation", rotation);
    v("at", at);
    v("removeAt", removeAt);
  }
};

struct ScenarioStageSpec {
  std::string map;
  std::vector<ScenarioGround> grounds;
  std::vector<ScenarioWeapon> weapons;
  std::vector<ScenarioPiece> pieces;
  // The map's weapon dropper drops as in a match: two weapons at once, then timed drops,
  // from the weapons a player of the player creature's level is handed.
  bool drops = false;

  void Fields(eng::FieldVisitor& v) {
    v("map", map);
    v("grounds", grounds);
    v("weapons", weapons);
    v("pieces", pieces);
    v("drops", drops);
  }
};

struct ScenarioInput {
  float at = 0;  // seconds of game time
  eng::Vec2 move;
  // The move is in the creature's own frame (x ahead along its ground, y its up) and is
  // turned with it every step, the way a person keeps steering along a wall.
  bool relative = false;
  bool jump = false;
  eng::Vec2 aim;
  bool fire = false;
  float fireFor = 0;  // seconds the fire button stays pressed
  bool pickup = false;
  // The keys this entry gives; a control changes only when its key is here.
  std::vector<std::string> given;

  bool Has(const char* key) const;
  void Fields(eng::FieldVisitor& v) {
    v("at", at);
    v("move", move);
    v("relative", relative);
    v("jump", jump);
    v("aim", aim);
    v("fire", fire);
    v("fireFor", fireFor);
    v("pickup", pickup);
  }
};

struct ScenarioCreatureSpec {
  std::string id;
  std::string templateName;  // empty: the shipped creature
  std::string skin = "robot";
  int level = 1;
  bool player = true;
  eng::Vec2 position;
  bool brain = false;
  int spawnPoint = -1;  // the map's player spawn point to stand on; -1: none
  int enemySpawnPoint = -1;  // the map's enemy spawn point to stand on; -1: none
  int weapon = -1;  // the catalogue's weapon id held from the start; -1: none
  std::vector<ScenarioInput> timeline;

  void Fields(eng::FieldVisitor& v) {
    v("id", id);
    v("template", templateName);
    v("skin", skin);
    v("level", level);
    v("player", player);
    v("position", position);
    v("brain", brain);
    v("spawnPoint", spawnPoint);
    v("enemySpawnPoint", enemySpawnPoint);
    v("weapon", weapon);
    v("timeline", timeline);
  }
};

struct ScenarioFile {
  std::string name;
  float seconds = 10;
  int recordEvery = 1;  // one line every this many physics steps
  int64_t seed = 1;
  bool hasGravity = false;
  eng::Vec2 gravity;
  ScenarioStageSpec stage;
  std::vector<ScenarioCreatureSpec> creatures;

  void Fields(eng::FieldVisitor& v) {
    v("name", name);
    v("seconds", seconds);
    v("recordEvery", recordEvery);
    v("seed", seed);
    v("gravity", gravity);
    v("stage", stage);
    v("creatures", creatures);
  }
};

struct ScenarioFault {
  std::string file;
  std::string field;  // JSON path: "/creatures/0/timeline/2/move"; empty for the file as a whole
  std::string fault;
  std::string Message() const;
};

// Reads and checks a scenario. Returns false with the first fault found (and how many
// more there are in `moreFaults`), leaving `out` unspecified.
bool ParseScenario(const std::string& text, const std::string& fileName, ScenarioFile& out,
                   ScenarioFault& fault, int* moreFaults = nullptr);
bool LoadScenarioFile(const std::string& path, ScenarioFile& out, ScenarioFault& fault, int* moreFaults = nullptr);

}  // namespace sb
