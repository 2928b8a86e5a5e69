#pragma once
// Game time (scaled), real time, and the fixed physics step. Every scene keeps its own
// clock; these functions read the clock of the current scene (Scene::current()), and
// read zero when no scene is current.
namespace eng::Time {

inline constexpr float kFixedDeltaTime = 0.02f;

float time();              // game time; inside a fixed step, the time of that step
float deltaTime();         // this frame's game time; inside a fixed step, the fixed step
float fixedDeltaTime();
float fixedTime();
float unscaledTime();      // real time since start
float unscaledDeltaTime();
float realtimeSinceStartup();
float timeScale();
void SetTimeScale(float scale);  // 0 pauses; negative values are clamped to 0; no scene: ignored
long frameCount();
long fixedStepCount();
bool inFixedStep();
// How much of the next fixed step this frame's time has already covered, 0 to 1: where
// the drawing stands between the last two steps.
float stepFraction();

// One scene's clock, driven by that scene's frame. A scene loaded in place of another
// takes the old one's clock over, so game time runs on across the load.
class Clock {
 public:
  float time() const { return static_cast<float>(inFixed_ ? fixedTime_ : time_); }
  float deltaTime() const { return inFixed_ ? kFixedDeltaTime : static_cast<float>(delta_); }
  float fixedTime() const { return static_cast<float>(fixedTime_); }
  float unscaledTime() const { return static_cast<float>(unscaled_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  float timeScale() const { return scale_; }
  void SetTimeScale(float scale);
  long frameCount() const { return frames_; }
  long fixedStepCount() const { return fixedSteps_; }
  bool inFixedStep() const { return inFixed_; }
  float stepFraction() const;

  // The frame's steps, in this order: BeginFrame, then BeginFixedStep and EndFixedStep
  // while OwesFixedStep, then AdvanceGameTime.
  void BeginFrame(double realDt);
  bool OwesFixedStep() const;
  void BeginFixedStep();
  void EndFixedStep() { inFixed_ = false; }
  void AdvanceGameTime() { time_ += delta_; }

 private:
  double time_ = 0, delta_ = 0, fixedTime_ = 0, unscaled_ = 0, unscaledDelta_ = 0;
  double accumulator_ = 0;
  float scale_ = 1;
  long frames_ = 0, fixedSteps_ = 0;
  bool inFixed_ = false;
};

}  // namespace eng::Time
