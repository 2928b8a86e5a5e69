#pragma once
// Lets an object's own picture mask what is drawn inside it (a window showing the sky).
#include "engine/core/Object.h"

namespace sb {

class SpriteMasker : public eng::Behaviour {
 public:
  void Start() override;
};

}  // namespace sb
