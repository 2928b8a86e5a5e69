#pragma once
// Keyframed curves with tangents (cubic Hermite between keys). An empty curve is 0;
// outside its keys a curve holds its first or last value.
#include <vector>

namespace eng {

struct Keyframe {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class AnimationCurve {
 public:
  std::vector<Keyframe> keys;

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float v);
  float Evaluate(float t) const;
  bool empty() const { return keys.empty(); }
};

}  // namespace eng
