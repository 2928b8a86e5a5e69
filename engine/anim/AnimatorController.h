#pragma once
// The data an Animator plays: parameters, keyframe clips on child transforms, states
// (one clip, or clips blended by a float parameter) and the transitions between them.
// Every record lists its fields, so controllers can be authored in content files.
#include <string>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Fields.h"

namespace eng {

enum class AnimatedProperty { LocalAngle, LocalPositionX, LocalPositionY };
template <>
struct EnumNames<AnimatedProperty> {
  static constexpr const char* const names[] = {"LocalAngle", "LocalPositionX", "LocalPositionY"};
  static constexpr int count = 3;
};

// One animated value of one transform, found by its path below the animator's object
// ("Leg1/Foot"; empty for the animator's own object).
struct ClipCurve {
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalAngle;
  AnimationCurve curve;  // time in seconds
  void Fields(FieldVisitor& v) {
    v("path", path);
    v("property", property);
    v("curve", curve);
  }
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = true;
  std::vector<ClipCurve> curves;
  void Fields(FieldVisitor& v) {
    v("name", name);
    v("length", length);
    v("loop", loop);
    v("curves", curves);
  }
};

// A clip at a value of the blend parameter.
struct BlendMotion {
  std::string clip;
  float threshold = 0;
  void Fields(FieldVisitor& v) {
    v("clip", clip);
    v("threshold", threshold);
  }
};

// Plays `clip`, or, with `blendParameter` set, blends `motions` by that float parameter
// (between the two motions whose thresholds surround it).
struct AnimatorState {
  std::string name;
  std::string clip;
  std::string blendParameter;
  std::vector<BlendMotion> motions;
  float speed = 1;
  std::string speedParameter;  // a float parameter multiplying the speed; empty: none
  void Fields(FieldVisitor& v) {
    v("name", name);
    v("clip", clip);
    v("blendParameter", blendParameter);
    v("motions", motions);
    v("speed", speed);
    v("speedParameter", speedParameter);
  }
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
template <>
struct EnumNames<ConditionMode> {
  static constexpr const char* const names[] = {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};
  static constexpr int count = 6;
};

// If: a bool is true or a trigger is set; IfNot: a bool is false. The comparisons take
// float and integer parameters.
struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
  void Fields(FieldVisitor& v) {
    v("parameter", parameter);
    v("mode", mode);
    v("threshold", threshold);
  }
};

// Taken when all conditions hold (and, with an exit time, once the state has played that
// share of its length). An empty `from` means from any state.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;    // share of the state's length
  float duration = 0.1f;  // seconds of cross-fade
  bool canTransitionToSelf = true;  // for transitions from any state
  void Fields(FieldVisitor& v) {
    v("from", from);
    v("to", to);
    v("conditions", conditions);
    v("hasExitTime", hasExitTime);
    v("exitTime", exitTime);
    v("duration", duration);
    v("canTransitionToSelf", canTransitionToSelf);
  }
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
template <>
struct EnumNames<AnimatorParameterType> {
  static constexpr const char* const names[] = {"Float", "Int", "Bool", "Trigger"};
  static constexpr int count = 4;
};

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0;  // bools and triggers: non-zero is true
  void Fields(FieldVisitor& v) {
    v("name", name);
    v("type", type);
    v("defaultValue", defaultValue);
  }
};

struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // empty: the first state

  void Fields(FieldVisitor& v) {
    v("parameters", parameters);
    v("clips", clips);
    v("states", states);
    v("transitions", transitions);
    v("defaultState", defaultState);
  }
  int FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
      if (states[i].name == name) return static_cast<int>(i);
    return -1;
  }
  int FindClip(const std::string& name) const {
    for (size_t i = 0; i < clips.size(); ++i)
      if (clips[i].name == name) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace eng
