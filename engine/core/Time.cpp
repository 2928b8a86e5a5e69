/*
 * Answers time queries from the current scene's clock and advances that clock. Real frame time
 * goes into an accumulator after capping and scaling, and fixed steps are paid out of it; what
 * remains gives the step fraction used for drawing.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace eng::Time {
namespace {
// A very long frame (a stall, a debugger) must not make the world jump.
constexpr double kMaximumDeltaTime = 0.3333;

const Clock& C() {
  // Stands in when no scene is current: times and counts read 0, but the time scale reads 1.
  static const Clock zero;
  const Scene* s = Scene::current();
  return s ? s->clock() : zero;
}
}  // namespace

float time() { return C().time(); }
float deltaTime() { return C().deltaTime(); }
float fixedDeltaTime() { return kFixedDeltaTime; }
float fixedTime() { return C().fixedTime(); }
float unscaledTime() { return C().unscaledTime(); }
float unscaledDeltaTime() { return C().unscaledDeltaTime(); }
float realtimeSinceStartup() { return C().unscaledTime(); }
float timeScale() { return C().timeScale(); }
void SetTimeScale(float s) {
  if (Scene* scene = Scene::current()) scene->clock().SetTimeScale(s);
}
long frameCount() { return C().frameCount(); }
long fixedStepCount() { return C().fixedStepCount(); }
bool inFixedStep() { return C().inFixedStep(); }
float stepFraction() { return C().stepFraction(); }

// With this argument order a NaN also becomes 0.
void Clock::SetTimeScale(float s) { scale_ = std::max(0.f, s); }

void Clock::BeginFrame(double realDt) {
  frames_++;
  unscaledDelta_ = realDt;
  unscaled_ += realDt;
  // Capped before scaling: a 0.5 s stall at scale 2 adds 0.6666 s of game time, while real time
  // gets the full 0.5.
  delta_ = std::min(realDt, kMaximumDeltaTime) * scale_;
  accumulator_ += delta_;
}

bool Clock::OwesFixedStep() const {
  // A small tolerance keeps float drift from skipping a step that is due.
  return accumulator_ >= kFixedDeltaTime - 1e-7;
}

float Clock::stepFraction() const {
  // The tolerance above can leave the accumulator slightly below zero, hence the clamp.
  return static_cast<float>(std::clamp(accumulator_ / kFixedDeltaTime, 0.0, 1.0));
}

void Clock::BeginFixedStep() {
  // A 0.05 s frame starting from empty pays for two steps and leaves 0.01, a step fraction of 0.5.
  accumulator_ -= kFixedDeltaTime;
  fixedTime_ += kFixedDeltaTime;
  fixedSteps_++;
  inFixed_ = true;
}

}  // namespace eng::Time
