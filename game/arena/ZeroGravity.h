#pragma once
// On a map that plays without gravity: the world floats while the map lasts. Gravity is
// off while any of these lives in the scene, so a map going at the end of a frame does
// not switch it back on under the next zero-gravity map, made in the same frame.
#include "engine/core/Object.h"

namespace sb {

class ZeroGravity : public eng::Behaviour {
 public:
  void Awake() override;
  void OnDestroy() override;

  // How many live in `scene` now.
  static int LiveIn(eng::Scene& scene);

 private:
  bool counted_ = false;
};

}  // namespace sb
