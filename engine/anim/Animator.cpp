/*
 * Plays a controller's states on transforms by turning names into indices once and then working
 * from those tables. Rebind fills run_ with parameters, bindings and per-state plans, and the
 * setters, Play, CrossFade and Evaluate call it first if nothing is bound yet. Each step runs
 * through Evaluate: CheckTransitions may start a fade, the clocks of the current and next state
 * advance, and ApplyPose blends and writes the result. Pose computes one value per binding from
 * the clip weights that BlendWeights gives. The const methods share the buffers in scratch_, so
 * one animator must not be evaluated from two threads at once.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace eng {
namespace {
// Has static storage because the state name getters return a reference to it when there is no
// state.
const std::string kNoState;

float Read(const Transform& t, AnimatedProperty p) {
  switch (p) {
    case AnimatedProperty::LocalAngle: return t.localRotation();
    case AnimatedProperty::LocalPositionX: return t.localPosition().x;
    case AnimatedProperty::LocalPositionY: return t.localPosition().y;
  }
  return 0;
}

void Write(Transform& t, AnimatedProperty p, float v) {
  switch (p) {
    case AnimatedProperty::LocalAngle: t.SetLocalRotation(v); break;
    case AnimatedProperty::LocalPositionX: t.SetLocalPosition({v, t.localPosition().y, t.localPosition().z}); break;
    case AnimatedProperty::LocalPositionY: t.SetLocalPosition({t.localPosition().x, v, t.localPosition().z}); break;
  }
}

// Maps play time to a time inside the clip. A loop wraps with floor, so negative time from
// backward play wraps too: with length 1, 2.5 gives 0.5 and -0.25 gives 0.75. A clip that does not
// loop holds its first or last moment. The length test also keeps the division from dividing by
// zero.
float ClipTime(const AnimationClip& c, float t) {
  if (c.length <= 0) return 0;
  if (c.loop) return t - std::floor(t / c.length) * c.length;
  return std::clamp(t, 0.f, c.length);
}
}  // namespace


void Animator::Fields(FieldVisitor& v) {
  v("controller", controller);
  v("updateMode", updateMode);
  v("speed", speed);
}

// FNV-1a over the bytes of the name. The cast to uint8_t gives the same id whether char is signed
// or not, and the unsigned product wraps by definition. Should two names share an id, lookups find
// the parameter listed first.
int Animator::StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// Bound on first use rather than here, so children added after the animator are found.
void Animator::Awake() {}

// Update and FixedUpdate split the modes between them, so each mode advances on exactly one clock.
void Animator::Update() {
  if (updateMode == AnimatorUpdateMode::Normal) Evaluate(Time::deltaTime());
  if (updateMode == AnimatorUpdateMode::UnscaledTime) Evaluate(Time::unscaledDeltaTime());
}

void Animator::FixedUpdate() {
  if (updateMode == AnimatorUpdateMode::AnimatePhysics) Evaluate(Time::fixedDeltaTime());
}

// Builds everything in a local Runtime and then replaces run_, which also drops the current state,
// any fade and the record of warnings already given.
void Animator::Rebind() {
  Runtime r;
  r.bound = true;
  for (const auto& p : controller.parameters) r.params.push_back({StringToHash(p.name), p.name, p.type, p.defaultValue});
  for (const auto& clip : controller.clips) {
    std::vector<int>& ids = r.clipBindings.emplace_back();
    for (const auto& curve : clip.curves) {
      Transform* t = curve.path.empty() ? transform() : transform()->Find(curve.path);
      if (!t) {
        Log::Warning("Animator on " + gameObject()->name + ": clip " + clip.name + " animates a missing child \"" + curve.path + "\"");
        // A missing target still takes a slot, because Pose walks these ids and the clip's curves
        // with the same index.
        ids.push_back(-1);
        continue;
      }
      int found = -1;
      // Curves that animate the same property of the same object share one binding, also across
      // clips. That is what lets two clips blend into one value.
      for (size_t i = 0; i < r.bindings.size(); ++i)
        if (r.bindings[i].target.get() == t->object() && r.bindings[i].property == curve.property) found = static_cast<int>(i);
      if (found < 0) {
        found = static_cast<int>(r.bindings.size());
        // The rest value is whatever the transform holds at this moment, so the pose at the time
        // of binding matters.
        r.bindings.push_back({Ref<Object>(t->object()), curve.property, Read(*t, curve.property)});
      }
      ids.push_back(found);
    }
  }
  // An unknown default state gives -1, and a controller without states fails the range test below
  // and gives -1 too. Evaluate then does nothing.
  int start = controller.defaultState.empty() ? 0 : controller.FindState(controller.defaultState);
  r.state = start < static_cast<int>(controller.states.size()) ? start : -1;
  // Must come before the plans are made: ParamIndex looks names up in run_.params, which is filled
  // only by this move.
  run_ = std::move(r);
  for (const AnimatorState& s : controller.states) {
    StatePlan& plan = run_.plans.emplace_back();
    // A blend always has at least one motion, which BlendWeights relies on when it reads the first
    // and last. A state with a blend parameter but no motions plays its plain clip.
    plan.blend = !s.blendParameter.empty() && !s.motions.empty();
    if (!plan.blend) plan.clip = controller.FindClip(s.clip);
    if (plan.blend) {
      std::vector<const BlendMotion*> m;
      for (const auto& motion : s.motions) m.push_back(&motion);
      // BlendWeights needs ascending thresholds; the stable sort keeps the authored order among
      // equal ones.
      std::stable_sort(m.begin(), m.end(), [](auto* a, auto* b) { return a->threshold < b->threshold; });
      for (const BlendMotion* bm : m) plan.motions.push_back({controller.FindClip(bm->clip), bm->threshold});
      plan.blendParam = ParamIndex(s.blendParameter);
    }
    if (!s.speedParameter.empty()) plan.speedParam = ParamIndex(s.speedParameter);
  }
  // transitionTo and conditionParams get one entry per transition, in the controller's order,
  // since CheckTransitions uses one index for all three.
  for (const AnimatorTransition& t : controller.transitions) {
    run_.transitionTo.push_back(controller.FindState(t.to));
    std::vector<int>& params = run_.conditionParams.emplace_back();
    for (const auto& c : t.conditions) params.push_back(ParamIndex(c.parameter));
  }
}

int Animator::ParamIndex(const std::string& name) const {
  const Param* p = FindParam(StringToHash(name));
  return p ? static_cast<int>(p - run_.params.data()) : -1;
}

// Lookup for the setters: a wrong type or unknown id warns and yields nullptr, so the set is
// dropped. The getters use the other overload, which neither checks the type nor warns.
Animator::Param* Animator::FindParam(int id, AnimatorParameterType type) {
  for (auto& p : run_.params)
    if (p.id == id) {
      if (p.type == type) return &p;
      Warn(id, "is of another type");
      return nullptr;
    }
  Warn(id, "does not exist");
  return nullptr;
}

const Animator::Param* Animator::FindParam(int id) const {
  for (auto& p : run_.params)
    if (p.id == id) return &p;
  return nullptr;
}

void Animator::Warn(int id, const char* what) {
  // Once per parameter: these calls come every physics step.
  if (!run_.warned.insert(id).second) return;
  std::string name = std::to_string(id);
  for (auto& p : controller.parameters)
    if (StringToHash(p.name) == id) name = p.name;
  Log::Warning("Animator on " + gameObject()->name + ": parameter " + name + " " + what);
}

void Animator::SetFloat(int id, float v) {
  // Binding has to come before the write, since Rebind fills the parameters with their defaults
  // and would overwrite the value.
  if (!run_.bound) Rebind();
  if (Param* p = FindParam(id, AnimatorParameterType::Float)) p->value = v;
}
float Animator::GetFloat(int id) const {
  const Param* p = FindParam(id);
  return p ? p->value : 0.f;
}
void Animator::SetInteger(int id, int v) {
  if (!run_.bound) Rebind();
  // All types share one float slot, which holds whole numbers exactly up to 16777216.
  if (Param* p = FindParam(id, AnimatorParameterType::Int)) p->value = static_cast<float>(v);
}
int Animator::GetInteger(int id) const {
  const Param* p = FindParam(id);
  return p ? static_cast<int>(p->value) : 0;
}
void Animator::SetBool(int id, bool v) {
  if (!run_.bound) Rebind();
  if (Param* p = FindParam(id, AnimatorParameterType::Bool)) p->value = v ? 1.f : 0.f;
}
bool Animator::GetBool(int id) const {
  const Param* p = FindParam(id);
  return p && p->value != 0;
}
void Animator::SetTrigger(int id) {
  if (!run_.bound) Rebind();
  if (Param* p = FindParam(id, AnimatorParameterType::Trigger)) p->value = 1;
}
void Animator::ResetTrigger(int id) {
  if (!run_.bound) Rebind();
  if (Param* p = FindParam(id, AnimatorParameterType::Trigger)) p->value = 0;
}
bool Animator::HasParameter(std::string_view name) const { return FindParam(StringToHash(name)) != nullptr; }

const std::string& Animator::currentStateName() const {
  return run_.state >= 0 ? controller.states[static_cast<size_t>(run_.state)].name : kNoState;
}
const std::string& Animator::nextStateName() const {
  return run_.next >= 0 ? controller.states[static_cast<size_t>(run_.next)].name : kNoState;
}

float Animator::normalizedTime() const {
  if (run_.state < 0) return 0;
  float len = StateLength(run_.state);
  return len > 0 ? run_.stateTime / len : 0;
}

// Lists the clips a state plays now, with their weights. With thresholds 0, 2 and 4 and a
// parameter of 2.5, t is 0.25, so the second motion gets 0.75 and the third 0.25. Outside the
// range the nearest end plays alone. Motions without a clip are left out, so the weights may sum
// to less than 1 and users divide by the sum.
void Animator::BlendWeights(int state, std::vector<std::pair<int, float>>& out) const {
  out.clear();
  const StatePlan& s = run_.plans[static_cast<size_t>(state)];
  if (!s.blend) {
    if (s.clip >= 0) out.push_back({s.clip, 1.f});
    return;
  }
  const auto& m = s.motions;
  float x = s.blendParam >= 0 ? run_.params[static_cast<size_t>(s.blendParam)].value : 0.f;
  auto add = [&](const std::pair<int, float>& motion, float w) {
    if (motion.first >= 0 && w > 0) out.push_back({motion.first, w});
  };
  if (x <= m.front().second) return add(m.front(), 1);
  if (x >= m.back().second) return add(m.back(), 1);
  for (size_t i = 0; i + 1 < m.size(); ++i) {
    float a = m[i].second, b = m[i + 1].second;
    if (x >= a && x <= b) {
      float t = b > a ? (x - a) / (b - a) : 0.f;
      add(m[i], 1 - t);
      add(m[i + 1], t);
      return;
    }
  }
}

float Animator::StateLength(int state) const {
  BlendWeights(state, scratch_.lengthWeights);
  return LengthOf(scratch_.lengthWeights);
}

// A blend plays its clips in step, so its length is the weighted mean of theirs.
float Animator::LengthOf(const std::vector<std::pair<int, float>>& weights) const {
  float len = 0, sum = 0;
  for (auto [c, weight] : weights) {
    len += controller.clips[static_cast<size_t>(c)].length * weight;
    sum += weight;
  }
  // Clips of 1 s at 0.75 and 2 s at 0.25 give 1.25 s.
  return sum > 0 ? len / sum : 0.f;
}

// The state's, the animator's and the optional parameter's speed multiply: 1.5 * 2 * 0.5 is 1.5. A
// parameter at 0 freezes the state and a negative one plays it backward.
float Animator::StateSpeed(int state) const {
  const AnimatorState& s = controller.states[static_cast<size_t>(state)];
  float k = s.speed * speed;
  if (int p = run_.plans[static_cast<size_t>(state)].speedParam; p >= 0) k *= run_.params[static_cast<size_t>(p)].value;
  return k;
}

bool Animator::ConditionsHold(const AnimatorTransition& t, const std::vector<int>& params) const {
  for (size_t i = 0; i < t.conditions.size(); ++i) {
    const AnimatorCondition& c = t.conditions[i];
    // A condition on an unknown parameter never holds, not even IfNot. A transition without
    // conditions always passes.
    if (params[i] < 0) return false;
    const Param* p = &run_.params[static_cast<size_t>(params[i])];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If: ok = p->value != 0; break;
      case ConditionMode::IfNot: ok = p->value == 0; break;
      case ConditionMode::Greater: ok = p->value > c.threshold; break;
      case ConditionMode::Less: ok = p->value < c.threshold; break;
      case ConditionMode::Equals: ok = p->value == c.threshold; break;
      case ConditionMode::NotEqual: ok = p->value != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::CheckTransitions() {
  // While a fade runs no other transition is considered, so triggers set meanwhile stay set until
  // it ends.
  if (run_.state < 0 || run_.next >= 0) return;
  const std::string& current = currentStateName();
  // Transitions from any state come first, as they usually interrupt (a jump).
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < controller.transitions.size(); ++i) {
      const AnimatorTransition& t = controller.transitions[i];
      bool fromAny = t.from.empty();
      if (pass == 0 ? !fromAny : (fromAny || t.from != current)) continue;
      int to = run_.transitionTo[i];
      if (to < 0) continue;
      if (fromAny && to == run_.state && !t.canTransitionToSelf) continue;
      // Evaluate calls this before advancing the clock, so the exit time is compared with the time
      // reached in the previous step.
      if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
      if (!ConditionsHold(t, run_.conditionParams[i])) continue;
      // The transition uses up its triggers.
      for (const auto& c : t.conditions)
        for (auto& p : run_.params)
          if (p.id == StringToHash(c.parameter) && p.type == AnimatorParameterType::Trigger) p.value = 0;
      // At most one transition starts per step; within a pass the controller's order decides.
      Begin(to, t.duration);
      return;
    }
}

// Without a duration, or with no state to fade from, this cuts straight to the state. Otherwise
// run_.state stays current until Evaluate ends the fade, and a fade already under way is replaced.
void Animator::Begin(int state, float duration) {
  if (duration <= 0 || run_.state < 0) {
    run_.state = state;
    run_.stateTime = 0;
    run_.next = -1;
    return;
  }
  run_.next = state;
  run_.nextTime = 0;
  run_.fade = 0;
  run_.fadeDuration = duration;
}

void Animator::Play(const std::string& state, float normalizedTime) {
  if (!run_.bound) Rebind();
  int s = controller.FindState(state);
  if (s < 0) {
    Log::Warning("Animator on " + gameObject()->name + ": no state " + state);
    return;
  }
  run_.state = s;
  run_.next = -1;
  // Turns the share into seconds using the present blend parameter: 0.5 of a 2 s state is 1 s.
  run_.stateTime = normalizedTime * StateLength(s);
  ApplyPose();
}

void Animator::CrossFade(const std::string& state, float duration) {
  if (!run_.bound) Rebind();
  int s = controller.FindState(state);
  if (s >= 0) Begin(s, duration);
}

void Animator::Evaluate(float dt) {
  if (!run_.bound) Rebind();
  if (run_.state < 0) return;
  // A transition taken this frame already fades by this frame's time.
  CheckTransitions();
  // Both states keep playing during a fade, each at its own speed, while the fade itself runs on
  // plain dt.
  run_.stateTime += dt * StateSpeed(run_.state);
  if (run_.next >= 0) {
    run_.nextTime += dt * StateSpeed(run_.next);
    run_.fade += dt;
    if (run_.fade >= run_.fadeDuration) {
      // The incoming state brings its own clock along, so its motion continues without a jump.
      run_.state = run_.next;
      run_.stateTime = run_.nextTime;
      run_.next = -1;
    }
  }
  ApplyPose();
}

void Animator::Pose(int state, float time, std::vector<float>& pose) const {
  pose.resize(run_.bindings.size());
  for (size_t i = 0; i < pose.size(); ++i) pose[i] = run_.bindings[i].rest;
  std::vector<std::pair<int, float>>& weights = scratch_.weights;
  BlendWeights(state, weights);
  if (weights.empty()) return;
  float len = LengthOf(weights);
  // Clips of a blend share one normalized time. At 0.625 s of a 1.25 s blend it is 0.5, so a 1 s
  // clip is read at 0.5 s and a 2 s clip at 1 s.
  float normalized = len > 0 ? time / len : 0;
  std::vector<float>& sum = scratch_.sum;
  std::vector<float>& value = scratch_.value;
  sum.assign(pose.size(), 0.f);
  for (auto [c, w] : weights) {
    const AnimationClip& clip = controller.clips[static_cast<size_t>(c)];
    float t = ClipTime(clip, normalized * clip.length);
    value = pose;  // what this clip leaves alone stays at rest
    const auto& ids = run_.clipBindings[static_cast<size_t>(c)];
    for (size_t k = 0; k < clip.curves.size(); ++k)
      if (ids[k] >= 0) value[static_cast<size_t>(ids[k])] = clip.curves[k].curve.Evaluate(t);
    for (size_t i = 0; i < pose.size(); ++i) sum[i] += value[i] * w;
  }
  float total = 0;
  for (auto& cw : weights) total += cw.second;
  // Dividing by the total makes up for motions left out for lack of a clip.
  for (size_t i = 0; i < pose.size(); ++i) pose[i] = sum[i] / total;
}

void Animator::ApplyPose() {
  if (run_.state < 0 || run_.bindings.empty()) return;
  std::vector<float>& pose = scratch_.pose;
  Pose(run_.state, run_.stateTime, pose);
  if (run_.next >= 0) {
    std::vector<float>& next = scratch_.next;
    Pose(run_.next, run_.nextTime, next);
    float w = run_.fadeDuration > 0 ? std::clamp(run_.fade / run_.fadeDuration, 0.f, 1.f) : 1.f;
    // Angles fade as plain numbers: halfway from 350 to 10 is 180.
    for (size_t i = 0; i < pose.size(); ++i) pose[i] += (next[i] - pose[i]) * w;
  }
  // Writing waits until both poses are blended; a target that no longer exists is skipped.
  for (size_t i = 0; i < pose.size(); ++i)
    if (Object* o = run_.bindings[i].target.get()) Write(o->transform, run_.bindings[i].property, pose[i]);
}

ENG_COMPONENT(Animator)

}  // namespace eng
