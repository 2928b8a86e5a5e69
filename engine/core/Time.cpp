#include "engine/core/Time.h"

#include <algorithm>

namespace eng::Time {
namespace {
struct Clock {
  double time = 0, delta = 0, fixedTime = 0, unscaled = 0, unscaledDelta = 0;
  double accumulator = 0;
  float scale = 1;
  long frames = 0, fixedSteps = 0;
  bool inFixed = false;
};
Clock& C() {
  static Clock c;
  return c;
}
// A very long frame (a stall, a debugger) must not make the world jump.
constexpr double kMaximumDeltaTime = 0.3333;
}  // namespace

float time() { return static_cast<float>(C().inFixed ? C().fixedTime : C().time); }
float deltaTime() { return C().inFixed ? kFixedDeltaTime : static_cast<float>(C().delta); }
float fixedDeltaTime() { return kFixedDeltaTime; }
float fixedTime() { return static_cast<float>(C().fixedTime); }
float unscaledTime() { return static_cast<float>(C().unscaled); }
float unscaledDeltaTime() { return static_cast<float>(C().unscaledDelta); }
float realtimeSinceStartup() { return static_cast<float>(C().unscaled); }
float timeScale() { return C().scale; }
void SetTimeScale(float s) { C().scale = std::max(0.f, s); }
long frameCount() { return C().frames; }
long fixedStepCount() { return C().fixedSteps; }
bool inFixedStep() { return C().inFixed; }

namespace detail {
void BeginFrame(double realDt) {
  Clock& c = C();
  c.frames++;
  c.unscaledDelta = realDt;
  c.unscaled += realDt;
  c.delta = std::min(realDt, kMaximumDeltaTime) * c.scale;
  c.accumulator += c.delta;
}
bool OwesFixedStep() {
  // A small tolerance keeps float drift from skipping a step that is due.
  return C().accumulator >= kFixedDeltaTime - 1e-7;
}
void BeginFixedStep() {
  Clock& c = C();
  c.accumulator -= kFixedDeltaTime;
  c.fixedTime += kFixedDeltaTime;
  c.fixedSteps++;
  c.inFixed = true;
}
void EndFixedStep() { C().inFixed = false; }
void AdvanceGameTime() { C().time += C().delta; }
void Reset() { C() = Clock{}; }
}  // namespace detail

}  // namespace eng::Time
