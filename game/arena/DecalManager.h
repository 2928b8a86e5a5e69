#pragma once
// Holds the decals (scorch marks, splats) as its children, so a match can sweep them away.
#include "engine/core/Object.h"

namespace sb {

class DecalManager : public eng::Behaviour {
 public:
  static constexpr int kFirstOrder = -1000;
  int decalOrder = kFirstOrder;  // drawing order handed to the next decal

  static DecalManager* Instance() { return _instance.get(); }
  void Awake() override;
  void OnDestroy() override;

  // Destroys every decal, last first, and restarts the drawing order.
  void ClearDecals();
  // The order for a new decal: each one draws over the one before.
  int NextDecalOrder() { return ++decalOrder; }

  static void ResetInstance() { _instance = nullptr; }

 private:
  static inline eng::Ref<DecalManager> _instance;
};

}  // namespace sb
