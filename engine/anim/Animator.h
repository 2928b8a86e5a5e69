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

  Animator() = default;
  Animator(const Animator& o);  // fields only: bindings are made for the copy's own children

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
  struct Runtime {
    bool bound = false;
    std::vector<Param> params;
    std::vector<Binding> bindings;
    std::vector<std::vector<int>> clipBindings;  // per clip, per curve: binding index or -1
    int state = -1, next = -1;
    float stateTime = 0, nextTime = 0;  // seconds of play (speed included)
    float fade = 0, fadeDuration = 0;
    std::set<int> warned;
  };

  Param* FindParam(int id, AnimatorParameterType type);
  const Param* FindParam(int id) const;
  void Warn(int id, const char* what);
  float StateLength(int state) const;
  float StateSpeed(int state) const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  void CheckTransitions();
  void Begin(int state, float duration);
  std::vector<float> Pose(int state, float time) const;
  void BlendWeights(const AnimatorState& s, std::vector<std::pair<int, float>>& out) const;
  void ApplyPose();

  Runtime run_;
};

}  // namespace eng
