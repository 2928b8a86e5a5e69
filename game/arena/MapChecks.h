#pragma once
// What every arena template must hold for a match to run on it. Used by
// `silkbrawl --check-content` and by the tests.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace sb {
class InGameItem;
}

namespace sb::MapChecks {

inline constexpr int kMinPlayerSpawnPoints = 2;
// Two spawns in a row use different points.
inline constexpr int kMinEnemySpawnPoints = 2;
// A polygon ground needs this many way points for the walking queries.
inline constexpr int kMinWayPoints = 2;

// Every fault of one map template, as "where: what" lines; empty when it is sound.
std::vector<std::string> Check(const eng::Object& map);

// What an item template lacks: a picture for each kind of item, and art for each picture.
std::vector<std::string> ItemArtFaults(const InGameItem& item);

// The asset lists that hold map templates.
std::vector<std::string> MapLists();

}  // namespace sb::MapChecks
