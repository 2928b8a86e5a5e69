/*
 * Drives an Animator frame by frame in a small scene and reads the outcome off one leg's
 * transform. The Hold clips keep the leg at a different angle per state, so the angle alone tells
 * which state, blend or fade produced it. Each test gets a fresh creature from the fixture, sets
 * parameters or plays a state, advances time with Run, and then checks the state and the pose.
 * Parameters are set first and take effect in the frames that follow.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace eng;

namespace {

// The curve's path starts below the object that carries the Animator, so the fixture's children
// must be named to match. With a constant curve the angle does not depend on the time within the
// clip; length matters for when a state has played out.
AnimationClip Hold(const char* name, float angle, float length = 1, bool loop = true) {
  return {name, length, loop, {{"Body/Leg", AnimatedProperty::LocalAngle, AnimationCurve::Constant(angle)}}};
}

// State and clip share one name, so the name given to IsInState or Play also tells which clip
// runs.
AnimatorState State(const char* nameAndClip) {
  AnimatorState s;
  s.name = s.clip = nameAndClip;
  return s;
}

// An empty from matches whatever state is current. With no conditions and atExit set, playing out
// is the sole reason to leave. The duration is the cross-fade in seconds, and 0 switches at once.
AnimatorTransition Transition(const char* from, const char* to, std::vector<AnimatorCondition> conditions,
                              float duration, bool atExit = false) {
  AnimatorTransition t;
  t.from = from;
  t.to = to;
  t.conditions = std::move(conditions);
  t.duration = duration;
  t.hasExitTime = atExit;
  return t;
}

// A small creature controller: walking blended by speed, a jump from anywhere on a
// trigger that returns when played out, hanging while a bool is set.
AnimatorController CreatureController() {
  AnimatorController c;
  c.parameters = {{"Movement_Speed", AnimatorParameterType::Float, 0},
                  {"Hanging", AnimatorParameterType::Bool, 0},
                  {"Jump", AnimatorParameterType::Trigger, 0}};
  // The leg goes from 0 to 4 in one second, so its x is four times the time into the clip.
  AnimationClip step{"Step", 1, true, {{"Body/Leg", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0, 0, 1, 4)}}};
  c.clips = {Hold("Idle", 0), Hold("Run", 60), Hold("Jump", 45, 0.5f, false), Hold("Hang", -30), step};
  AnimatorState locomotion;
  locomotion.name = "Locomotion";
  locomotion.blendParameter = "Movement_Speed";
  locomotion.motions = {{"Idle", 0}, {"Run", 1}};
  c.states = {locomotion, State("Jump"), State("Hang"), State("Step")};
  c.transitions = {
      Transition("", "Jump", {{"Jump", ConditionMode::If, 0}}, 0),
      Transition("Jump", "Locomotion", {}, 0, true),
      Transition("Locomotion", "Hang", {{"Hanging", ConditionMode::If, 0}}, 0.2f),
      Transition("Hang", "Locomotion", {{"Hanging", ConditionMode::IfNot, 0}}, 0),
  };
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    Scene::SetCurrent(&scene);
    Object* creature = scene.CreateObject("Creature");
    Object* body = scene.CreateObject("Body", creature);
    leg = scene.CreateObject("Leg", body);
    animator = creature->AddComponent<Animator>();
    animator->controller = CreatureController();
  }
  // This body runs before the scene member is destroyed, so the current-scene pointer does not
  // outlive the scene.
  ~AnimatorTest() override { Scene::SetCurrent(nullptr); }
  void Run(float seconds) {
    // Rounded, because the float division need not come out whole and truncating could drop a
    // frame: 0.5 s has to be 25 frames.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i) scene.Frame(0.02);
  }
  float angle() const { return leg->transform.localRotation(); }

  Scene scene;
  Object* leg = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, WalkingBlendsClipsByTheSpeedParameter) {
  // Between the motions the angle is linear, so 0.25 gives a quarter of 60, which is 15. Speeds
  // outside 0 to 1 stay at the nearest motion.
  const std::pair<float, float> cases[] = {{0, 0}, {0.5f, 30}, {0.25f, 15}, {1, 60}, {2, 60}, {-1, 0}};
  for (auto [speed, legAngle] : cases) {
    animator->SetFloat("Movement_Speed", speed);
    Run(0.02f);
    EXPECT_NEAR(angle(), legAngle, 1e-3) << speed;
  }
  EXPECT_TRUE(animator->IsInState("Locomotion"));
  // Ids looked up once give the same parameter.
  static const int kSpeed = Animator::StringToHash("Movement_Speed");
  animator->SetFloat(kSpeed, 0.75f);
  EXPECT_FLOAT_EQ(animator->GetFloat("Movement_Speed"), 0.75f);
}

TEST_F(AnimatorTest, ATriggerFiresOneTransitionAndIsUsedUp) {
  Run(0.1f);
  animator->SetTrigger("Jump");
  Run(0.02f);
  EXPECT_TRUE(animator->IsInState("Jump"));
  EXPECT_NEAR(angle(), 45, 1e-3);
  // Played out (exit time 1 of 0.5 s), it goes back and does not jump again.
  Run(0.5f);
  EXPECT_TRUE(animator->IsInState("Locomotion"));
  // A trigger still set would start the jump from anywhere again during this half second.
  Run(0.5f);
  EXPECT_TRUE(animator->IsInState("Locomotion"));
  // A trigger reset before the animator runs fires nothing.
  animator->SetTrigger("Jump");
  animator->ResetTrigger("Jump");
  Run(0.1f);
  EXPECT_TRUE(animator->IsInState("Locomotion"));
}

TEST_F(AnimatorTest, ABoolTransitionCrossFadesAndComesBack) {
  animator->SetFloat("Movement_Speed", 1);
  Run(0.1f);
  animator->SetBool("Hanging", true);
  Run(0.02f);
  EXPECT_TRUE(animator->IsInTransition());
  Run(0.08f);  // 0.1 s into the 0.2 s fade: halfway from 60 to -30
  // One 0.02 s frame moves a linear fade by a tenth of 90 degrees, so a tolerance of 1.5 catches a
  // fade that is a frame early or late.
  EXPECT_NEAR(angle(), 15, 1.5);
  Run(0.2f);
  EXPECT_TRUE(animator->IsInState("Hang"));
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_NEAR(angle(), -30, 1e-3);
  animator->SetBool("Hanging", false);
  Run(0.02f);
  EXPECT_TRUE(animator->IsInState("Locomotion"));
  EXPECT_NEAR(angle(), 60, 1e-3);
}

TEST_F(AnimatorTest, KeyframesMoveChildrenAndUnknownNamesOnlyWarn) {
  animator->Play("Step");
  Run(0.5f);
  EXPECT_NEAR(leg->transform.localPosition().x, 2, 1e-3);
  Run(0.76f);  // looped: 1.26 s is 0.26 s into the clip
  EXPECT_NEAR(leg->transform.localPosition().x, 1.04f, 1e-3);
  // Whole loops count too: 1.26, not 0.26.
  EXPECT_NEAR(animator->normalizedTime(), 1.26f, 1e-3);

  int warnings = 0;
  int id = Log::AddListener([&](Log::Level l, std::string_view) { warnings += l == Log::Level::Warning; });
  for (int i = 0; i < 3; ++i) animator->SetFloat("Grounded", 1);
  animator->SetBool("Movement_Speed", true);  // a float, not a bool
  // The listener holds a reference to the local counter, so it must go before the test returns.
  Log::RemoveListener(id);
  // The three writes to the unknown name warn once between them, and the wrong type warns once.
  EXPECT_EQ(warnings, 2);
  EXPECT_FLOAT_EQ(animator->GetFloat("Movement_Speed"), 0);
}

TEST_F(AnimatorTest, ACopyAnimatesItsOwnChildren) {
  Run(0.02f);
  Object* copy = scene.Instantiate(animator->gameObject());
  Object* copyLeg = copy->FindChild("Body/Leg");
  ASSERT_NE(copyLeg, nullptr);
  auto* copyAnimator = copy->GetComponent<Animator>();
  copyAnimator->SetFloat("Movement_Speed", 1);
  Run(0.02f);
  EXPECT_NEAR(copyLeg->transform.localRotation(), 60, 1e-3);
  // Both animators ran in that frame. Shared parameters or a shared leg would have turned this one
  // to 60 as well.
  EXPECT_NEAR(angle(), 0, 1e-3);
}

TEST_F(AnimatorTest, PhysicsModeRunsInTheFixedStep) {
  animator->updateMode = AnimatorUpdateMode::AnimatePhysics;
  animator->Play("Step");
  Time::SetTimeScale(0);
  Run(0.5f);
  EXPECT_NEAR(leg->transform.localPosition().x, 0, 1e-3);  // paused: no physics steps
  // The time scale is global, so it is put back for the second half and for later tests.
  Time::SetTimeScale(1);
  Run(0.5f);
  // At 4 units a second, 0.1 is 0.025 s of clip, which leaves room for physics steps that do not
  // line up with the frames.
  EXPECT_NEAR(leg->transform.localPosition().x, 2, 0.1);
}

}  // namespace
