#pragma once
// Building a stage from plain outlines: the scenario runner's grounds and the lab's course.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/modes/ScenarioFile.h"

namespace sb {
class Weapon;
}

namespace sb::ScenarioWorld {

// A static ground piece: its collider on the given layer and its outline drawn in rock.
eng::Object* AddGround(eng::Scene& scene, const ScenarioGround& ground);
// Empty when `map` names a map asset that loads; otherwise what is wrong.
std::string CheckMap(const std::string& map);
// A copy of the map asset in the scene, or nullptr.
eng::Object* AddMap(eng::Scene& scene, const std::string& map);
// Empty when `path` names a template that loads; otherwise what is wrong.
std::string CheckTemplate(const std::string& path);
// A copy of a piece's template in the scene where the piece says, or nullptr.
eng::Object* AddPiece(eng::Scene& scene, const ScenarioPiece& piece);
// Where the map's player spawn points stand, in the order of its spawn controller's
// children; empty when the map has none or cannot be loaded.
std::vector<eng::Vec2> PlayerSpawnPoints(const std::string& map);
// The same for its enemy spawn points.
std::vector<eng::Vec2> EnemySpawnPoints(const std::string& map);
// Starts the weapon dropper of the map copy `map` as a match does at "Fight!": the drop
// list is the match's, cut to what a player of `level` may be handed.
void StartDrops(eng::Object& map, int level);
// The catalogue's weapon template with this id, or nullptr.
Weapon* FindWeapon(int weaponId);
// Empty when the catalogue has a weapon with this id; otherwise what is wrong.
std::string CheckWeapon(int weaponId);
// A loose copy of the catalogue's weapon at `position`, or nullptr.
Weapon* AddWeapon(eng::Scene& scene, int weaponId, eng::Vec2 position);

}  // namespace sb::ScenarioWorld
