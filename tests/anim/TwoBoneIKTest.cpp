/*
 * Checks two-bone inverse kinematics at two levels. The TwoBone tests call SolveTwoBone on plain
 * numbers and measure the returned joints: bone lengths, the side of the bend, and what happens
 * when the target is too far or too near. ArmTest then runs the TwoBoneIK component on a real
 * chain of objects, facing right and mirrored, and measures the world positions that Solve leaves
 * behind.
 */
#include <gtest/gtest.h>

#include "engine/anim/TwoBoneIK.h"
#include "engine/core/Scene.h"

using namespace eng;

namespace {

TEST(TwoBone, ReachesEveryTargetWithinReach) {
  const Vec2 root{1, -2};
  const float upper = 3, lower = 2;
  // Bones of 3 and 2 reach distances from 1 to 5. These targets lie between 1.5 and 4.9 from the
  // root, so each must be reached with either bend.
  const Vec2 targets[] = {{4, 1}, {-2, -1}, {1, 2.5f}, {5.9f, -2}, {2.5f, -2}, {-1, -5}, {3.5f, -0.5f}};
  for (Vec2 t : targets)
    for (bool bend : {true, false}) {
      TwoBoneSolution s = SolveTwoBone(root, upper, lower, t, bend);
      SCOPED_TRACE(testing::Message() << t.x << "," << t.y << " bend " << bend);
      EXPECT_TRUE(s.reached);
      EXPECT_LT(Vec2::Distance(s.end, t), 1e-3f);
      EXPECT_NEAR(Vec2::Distance(root, s.mid), upper, 1e-3);
      EXPECT_NEAR(Vec2::Distance(s.mid, s.end), lower, 1e-3);
      // The elbow lies on the chosen side of the shoulder-to-target line.
      float side = Vec2::Cross(t - root, s.mid - root);
      // A positive cross product puts the elbow counter-clockwise of the line to the target, which
      // is what bend true asks for. The margin allows for rounding.
      EXPECT_TRUE(bend ? side >= -1e-3f : side <= 1e-3f) << side;
    }
}

TEST(TwoBone, PointsStraightAtWhatItCannotReach) {
  const Vec2 root{0, 0};
  // All three targets are farther than 3 + 2 = 5, so both bones must line up and the end stops 5
  // from the root.
  for (Vec2 t : {Vec2{10, 0}, Vec2{-4, 7}, Vec2{0, -6}}) {
    TwoBoneSolution s = SolveTwoBone(root, 3, 2, t, true);
    EXPECT_FALSE(s.reached);
    float toward = std::atan2(t.y, t.x) * kRad2Deg;
    // DeltaAngle compares around the circle, so angles a full turn apart count as equal.
    EXPECT_NEAR(Mathf::DeltaAngle(s.upperAngle, toward), 0, 1e-2);
    EXPECT_NEAR(Mathf::DeltaAngle(s.lowerAngle, toward), 0, 1e-2);
    EXPECT_NEAR(Vec2::Distance(root, s.end), 5, 1e-3);
  }
  // Nearer than the bones allow: folded as far as it goes, still towards the target.
  TwoBoneSolution s = SolveTwoBone(root, 3, 2, {0.5f, 0}, true);
  EXPECT_FALSE(s.reached);
  // The end cannot come closer than 3 - 2 = 1, and the target is only 0.5 away.
  EXPECT_NEAR(s.end.x, 1, 1e-3);
  EXPECT_NEAR(s.end.y, 0, 1e-3);
}

// An arm built as a creature's would be: bones along their local x axis, under a body
// that may face left (mirrored).
class ArmTest : public ::testing::TestWithParam<bool> {
 protected:
  ArmTest() {
    Object* body = scene.CreateObject("Body");
    body->transform.SetLocalPosition({5, 1, 0});
    // A negative x scale flips the sense of rotation for everything below the body, so local
    // angles that suit the right-facing arm would bend the mirrored one the wrong way.
    if (GetParam()) body->transform.SetLocalScale({-1, 1, 1});
    shoulder = scene.CreateObject("Shoulder", body);
    shoulder->transform.SetLocalRotation(20);
    elbow = scene.CreateObject("Elbow", shoulder);
    elbow->transform.SetLocalPosition({3, 0, 0});
    elbow->transform.SetLocalRotation(-10);
    hand = scene.CreateObject("Hand", elbow);
    hand->transform.SetLocalPosition({2, 0, 0});
    grip = scene.CreateObject("Grip");
    ik = body->AddComponent<TwoBoneIK>();
    ik->root = shoulder;
    ik->mid = elbow;
    ik->end = hand;
    ik->target = grip;
  }
  Vec2 handAt() const { return hand->transform.position().xy(); }
  Scene scene;
  Object *shoulder, *elbow, *hand, *grip;
  TwoBoneIK* ik;
};

TEST_P(ArmTest, TheHandReachesTheGripOrPointsAtIt) {
  for (Vec2 t : {Vec2{7, 4}, Vec2{2, 2}, Vec2{5, -3}, Vec2{9.5f, 1}}) {
    grip->transform.SetPosition(t);
    ASSERT_TRUE(ik->Solve());
    EXPECT_LT(Vec2::Distance(handAt(), t), 0.5f) << t.x << "," << t.y;
    // The upper bone must keep its length: the arm moves by turning its joints, not by shifting
    // them.
    EXPECT_NEAR(Vec2::Distance(shoulder->transform.position().xy(), elbow->transform.position().xy()), 3, 1e-3);
  }
  grip->transform.SetPosition(Vec2{30, 20});
  ik->Solve();
  Vec2 s = shoulder->transform.position().xy();
  Vec2 toward = (Vec2{30, 20} - s).Normalized();
  EXPECT_NEAR(Vec2::Cross(toward, (elbow->transform.position().xy() - s).Normalized()), 0, 1e-3);
  EXPECT_NEAR(Vec2::Cross(toward, (handAt() - s).Normalized()), 0, 1e-3);
  // The cross products above would also pass for an arm pointing directly away. The dot product
  // rules that out and shows the arm at almost its full length of 5.
  EXPECT_GT(Vec2::Dot(toward, handAt() - s), 4.99f);
  // Without a target it leaves the pose alone.
  ik->target = nullptr;
  float before = shoulder->transform.localRotation();
  EXPECT_FALSE(ik->Solve());
  // Compared exactly, since a Solve that returns false must not write to the joints at all.
  EXPECT_EQ(shoulder->transform.localRotation(), before);
}

// The whole fixture runs once per facing, and the name generator puts the facing in the test's
// name.
INSTANTIATE_TEST_SUITE_P(Facing, ArmTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Mirrored" : "Right"; });

}  // namespace
