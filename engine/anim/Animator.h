#pragma once
// Plays an AnimatorController on the transforms below its object: named float, integer,
// bool and trigger parameters drive the transitions between states; the states' clips
// set local angles and positions (the creature's target bones).
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"

namespace eng {

enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };
template <>
struct EnumNames<AnimatorUpdateMode> {
  static constexpr const char* const names[] = {"Normal", "AnimatePhysics", "UnscaledTime"};
  static constexpr int count = 3;
};

class Animator : public Component {
 public:
  AnimatorController controller;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;  // every frame, every physics step, or on real time
  float speed = 1;

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

  // A stable id for a parameter name, so callers can look names up once.
  static int StringToHash(std::string_view name);

  void SetFloat(std::string_view name, float v) { SetFloat(StringToHash(name), v); }
  void SetFloat(int id, float v);
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int id) const;
  void SetInteger(std::string_view name, int v) { SetInteger(StringToHash(name), v); }
  void SetInteger(int id, int v);
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int id) const;
  void SetBool(std::string_view name, bool v) { SetBool(StringToHash(name), v); }
  void SetBool(int id, bool v);
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;
  // A trigger stays set until a transition uses it or it is reset.
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  bool HasParameter(std::string_view name) const;

  // Jumps to a state at once (no cross-fade).
  void Play(const std::string& state, float normalizedTime = 0);
  void CrossFade(const std::string& state, float duration);
  // Advances by dt seconds and poses the transforms; the component calls it itself.
  void Evaluate(float dt);
  // Finds the animated transforms again (after changing the controller or the children)
  // and resets the parameters to their defaults.
  void Rebind();

  const std::string& currentStateName() const;
  bool IsInState(const std::string& name) const { return currentStateName() == name; }
  bool IsInTransition() const { return run_.next >= 0; }
  const std::string& nextStateName() const;
  float normalizedTime() const;  // of the current state; grows past 1 as a loop repeats

 private:
  struct Param {
    int id;
    std::string name;
    AnimatorParameterType type;
    float value;
  };
  struct Binding {
    Ref<Object> target;
    AnimatedProperty property;
    float rest;  // the value when no clip animates it
  };
  // A state's names looked up once, at binding: the controller is fixed from then on.
  struct StatePlan {
    int clip = -1;        // a plain state's clip; -1: none
    bool blend = false;   // blends `motions` by the blend parameter
    int blendParam = -1;  // index into params; -1: none (reads 0)
    std::vector<std::pair<int, float>> motions;  // clip (or -1), threshold; by threshold
    int speedParam = -1;  // index into params; -1: none
  };
  struct Runtime {
    bool bound = false;
    std::vector<Param> params;
    std::vector<Binding> bindings;
    std::vector<std::vector<int>> clipBindings;  // per clip, per curve: binding index or -1
    std::vector<StatePlan> plans;                // per state
    // Per transition: the state it leads to (-1: none) and each condition's parameter
    // (index into params, -1: none).
    std::vector<int> transitionTo;
    std::vector<std::vector<int>> conditionParams;
    int state = -1, next = -1;
    float stateTime = 0, nextTime = 0;  // seconds of play (speed included)
    float fade = 0, fadeDuration = 0;
    std::set<int> warned;
  };

  Param* FindParam(int id, AnimatorParameterType type);
  const Param* FindParam(int id) const;
  void Warn(int id, const char* what);
  int ParamIndex(const std::string& name) const;
  float StateLength(int state) const;
  float LengthOf(const std::vector<std::pair<int, float>>& weights) const;
  float StateSpeed(int state) const;
  bool ConditionsHold(const AnimatorTransition& t, const std::vector<int>& params) const;
  void CheckTransitions();
  void Begin(int state, float duration);
  // The state's pose at `time` into `pose`, one value per binding.
  void Pose(int state, float time, std::vector<float>& pose) const;
  void BlendWeights(int state, std::vector<std::pair<int, float>>& out) const;
  void ApplyPose();

  Runtime run_;
  // Working space of the pose, kept between steps so that posing allocates nothing.
  struct Scratch {
    std::vector<float> pose, next, value, sum;
    std::vector<std::pair<int, float>> weights, lengthWeights;
  };
  mutable Scratch scratch_;
};

}  // namespace eng
