#pragma once

namespace sb {

// A fixed weapon point of a training map.
class IAutoSpawnWeapon {
 public:
  virtual ~IAutoSpawnWeapon() = default;
  virtual void SetCanSpawn(bool canSpawn) = 0;
};

}  // namespace sb
