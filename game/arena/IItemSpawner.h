#pragma once

namespace sb {

// The buff item dropper on a map: a child object whose children are its drop points.
class IItemSpawner {
 public:
  virtual ~IItemSpawner() = default;
  virtual void StartSpawn(bool canSpawn) = 0;
};

}  // namespace sb
