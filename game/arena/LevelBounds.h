#pragma once
// The playable rectangle of an arena, spanned by two marker objects.
#include "engine/core/Object.h"

namespace sb {

// An axis-aligned box by its centre and size.
struct Bounds {
  eng::Vec3 center;
  eng::Vec3 size;
  eng::Vec3 min() const { return center - size * 0.5f; }
  eng::Vec3 max() const { return center + size * 0.5f; }
};

class LevelBounds : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> min;  // lower left by convention
  eng::Ref<eng::Object> max;

  void Fields(eng::FieldVisitor& v) override {
    v("min", min);
    v("max", max);
  }
  // Centre between the markers, size from min to max (z size 0); none without both markers.
  bool GetBounds(Bounds& out) const;
};

}  // namespace sb
