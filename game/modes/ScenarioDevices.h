#pragma once
// What a scenario records of the arena's devices: every device on the stage from the
// start (in the map, the grounds' pieces, the placed pieces), whether it is still there,
// and what tells it at work: a pad's next ready time, where a beam ends, whether an
// obstacle is dissolving, the top of a kill zone; and the world's gravity.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace sb {

class ScenarioDevices {
 public:
  // Watches every device under `root`, named by its path from the stage.
  void Watch(eng::Object& root);
  bool empty() const { return watched_.empty(); }
  // One entry per device watched, in the order found.
  nlohmann::ordered_json Read() const;
  static nlohmann::ordered_json World(eng::Scene& scene);

 private:
  struct Watched {
    std::string id;
    eng::Ref<eng::Component> device;
  };
  std::vector<Watched> watched_;
};

}  // namespace sb
