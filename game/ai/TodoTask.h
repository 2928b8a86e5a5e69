#pragma once
// A timer with a jittered period: the AI's way of doing something "about every N
// seconds" without every creature doing it in the same step.
namespace sb {

class TodoTask {
 public:
  float CDTime = 0;   // the nominal period, seconds
  float _timeDo = 0;  // game time at which the task is next due; due at once

  TodoTask() = default;
  explicit TodoTask(float cdTime) : CDTime(cdTime) {}

  // Due exactly CDtime after currentTime.
  void SetCoolDown(float currentTime, float CDtime) { _timeDo = currentTime + CDtime; }
  // Due one jittered period (0.9 to 1.1 of CDTime) after currentTime.
  void SetCoolDown(float currentTime);
  // True once currentTime is past the due time; then the next period starts from the
  // current game time.
  bool IsCoolDownAndSetCoolDown(float currentTime);
};

}  // namespace sb
