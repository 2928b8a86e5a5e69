#pragma once
// Game time (scaled), real time, and the fixed physics step.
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
void SetTimeScale(float scale);  // 0 pauses; negative values are clamped to 0
long frameCount();
long fixedStepCount();
bool inFixedStep();

// Driven by the scene's frame loop.
namespace detail {
void BeginFrame(double realDt);
void BeginFixedStep();
void EndFixedStep();
void AdvanceGameTime();
bool OwesFixedStep();
void Reset();
}  // namespace detail

}  // namespace eng::Time
