#pragma once
// A map's buff item dropper: each child is a drop point. While drops are on, an item
// drops every `spawnDelay` seconds: the warning shows where, and the item follows 3 s
// later at one of the points, every point used once before any twice. A drop whose
// warning was shown still lands after drops are switched off; none outlives the dropper.
#include <vector>

#include "engine/core/Object.h"
#include "game/arena/IItemSpawner.h"

namespace sb {

class InGameItem;

class ItemSpawnController : public eng::Behaviour, public IItemSpawner {
 public:
  static constexpr float kWarningTime = 3;

  float spawnDelay = 10;
  eng::Ref<eng::Object> preSpawnFX;  // template of the warning
  eng::Ref<InGameItem> itemPrefab;   // template
  bool canSpawn = false;
  float lastSpawnTime = 0;
  std::vector<int> baseSpawnIndex;
  std::vector<int> spawnIndexLeft;

  void Fields(eng::FieldVisitor& v) override {
    v("spawnDelay", spawnDelay);
    v("preSpawnFX", preSpawnFX);
    v("itemPrefab", itemPrefab);
  }
  void Start() override;
  void Update() override;

  // Drops on or off; the first drop comes `spawnDelay` seconds after either.
  void StartSpawn(bool canSpawn) override;
  // Where the next drop lands (and the point it takes from the bag); false when the
  // dropper has no points.
  bool TakeSpawnPosition(eng::Vec2& at);

 private:
  bool toldNoPoints_ = false;
  eng::Sequence DropItem();
};

}  // namespace sb
