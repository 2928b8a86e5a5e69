#pragma once
// Holds the decals (scorch marks, splats) as its children, so a match can sweep them away.
#include "engine/core/Object.h"
#include "game/shared/Singleton.h"

namespace sb {

class DecalManager : public Singleton<DecalManager> {
 public:
  static constexpr int kFirstOrder = -1000;
  int decalOrder = kFirstOrder;  // drawing order handed to the next decal

  // Kept across a scene load: the decals stay with the arena.
  DecalManager() { DontDestroyOnLoad = true; }

  // Destroys every decal, last first, and restarts the drawing order.
  void ClearDecals();
  // The order for a new decal: each one draws over the one before.
  int NextDecalOrder() { return ++decalOrder; }
};

}  // namespace sb
