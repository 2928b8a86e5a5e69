/*
 * Checks that joints hold, drive or release their bodies. Each test adds a joint to a body, sets
 * its fields, steps the world and measures poses, often keeping the worst value over many steps so
 * that a short slip is caught. A joint without a connectedBody is tied to the world. Anchors and
 * offsets that are not given are taken from the pose at the time of connecting, so bodies must be
 * placed before the step that connects them.
 */
#include <cmath>

#include "PhysicsKit.h"

using namespace eng;
using physics_test::PhysicsKit;

class Joints : public PhysicsKit {};

TEST_F(Joints, HingeMotorTurnsItsBodyAtTheMotorSpeed) {
  for (float speed : {90.f, -200.f}) {
    Rigidbody2D* arm = DynamicBox({0, 0}, {20, 2});
    auto* hinge = arm->gameObject()->AddComponent<HingeJoint2D>();
    hinge->anchor = {-10, 0};  // pinned to the world at its left end
    hinge->useMotor = true;
    hinge->motor = {speed, 1e7f};
    // Lets the motor reach its speed before measuring. The next 50 steps last 1 s, so the turn in
    // degrees equals the speed.
    Step(10);
    float start = arm->rotation();
    Step(50);
    // At -200 the arm ends near -240 degrees, so this needs a rotation that keeps counting past
    // -180 instead of wrapping.
    EXPECT_NEAR(arm->rotation() - start, speed, std::fabs(speed) * 0.02f);
    EXPECT_NEAR(hinge->jointSpeed(), speed, std::fabs(speed) * 0.02f);
    EXPECT_NEAR(arm->angularVelocity(), speed, std::fabs(speed) * 0.02f);
    Vec2 end = arm->GetRelativePoint({-10, 0});
    EXPECT_NEAR(end.x, -10, 0.1f);
    EXPECT_NEAR(end.y, 0, 0.1f) << "the anchor stays put";
    scene.DestroyImmediate(arm->gameObject());
  }
}

TEST_F(Joints, HingeLimitsHoldTheAngle) {
  Rigidbody2D* base = DynamicBox({0, 0}, {4, 4});
  base->SetBodyType(RigidbodyType2D::Static);
  Rigidbody2D* arm = DynamicBox({10, 0}, {20, 2});
  auto* hinge = arm->gameObject()->AddComponent<HingeJoint2D>();
  hinge->connectedBody = base;
  // The arm's left end lies at 10 - 10 = 0, the base's centre, which is why the derived
  // connectedAnchor is 0.
  hinge->anchor = {-10, 0};
  hinge->useLimits = true;
  hinge->limits = {-30, 30};
  Step(200);  // gravity pulls it down to the lower limit
  EXPECT_NEAR(hinge->jointAngle(), -30, 1.5f);
  EXPECT_NEAR(hinge->connectedAnchor.x, 0, 1e-3f) << "configured from our anchor";
}

TEST_F(Joints, RelativeJointHoldsItsOffsetUnderGravity) {
  Rigidbody2D* base = DynamicBox({0, 50}, {4, 4});
  base->SetBodyType(RigidbodyType2D::Kinematic);
  base->SetVelocity({40, 0});
  Rigidbody2D* held = DynamicBox({15, 60}, {3, 3}, 2);
  auto* rel = held->gameObject()->AddComponent<RelativeJoint2D>();
  // No offset is given, so the joint takes the starting one: (15, 60) - (0, 50) = (15, 10).
  rel->connectedBody = base;
  float worst = 0;
  for (int i = 0; i < 150; ++i) {
    Step();
    worst = std::max(worst, Vec2::Distance(Pos(held) - Pos(base), {15, 10}));
  }
  EXPECT_LT(worst, 1.f);
  EXPECT_NEAR(rel->linearOffset.x, 15, 1e-3f);

  // Weak limits let it sag: the force is the joint's, not infinite.
  rel->maxForce = 50;
  Step(100);
  EXPECT_GT(Vec2::Distance(Pos(held) - Pos(base), {15, 10}), 5);
}

TEST_F(Joints, DistanceJointNeverStretchesPastItsMaximum) {
  Object* anchor = StaticBox({0, 100}, {2, 2});
  (void)anchor;
  Rigidbody2D* bob = DynamicCircle({30, 100}, 2);
  auto* rope = bob->gameObject()->AddComponent<DistanceJoint2D>();
  rope->maxDistanceOnly = true;
  // Both auto flags are cleared so that the anchor and the length of 40 hold as written, and not
  // the starting distance of 30.
  rope->autoConfigureConnectedAnchor = false;
  rope->connectedAnchor = {0, 100};
  rope->distance = 40;
  rope->autoConfigureDistance = false;
  // About 671 units/s, or 13 units a step, against 10 units of slack: the rope goes taut almost at
  // once.
  bob->SetVelocity({600, -300});
  float worst = 0, nearest = 1e9f;
  for (int i = 0; i < 300; ++i) {
    Step();
    float d = Vec2::Distance(Pos(bob), {0, 100});
    worst = std::max(worst, d);
    nearest = std::min(nearest, d);
  }
  EXPECT_LE(worst, 40.5f);
  EXPECT_LT(nearest, 39) << "a rope lets the bodies come closer";

  rope->maxDistanceOnly = false;  // now a rod of the same length
  // Gives the bob time to settle at the rod's length before the shortest distance is recorded.
  Step(50);
  // Knocks the hanging bob up towards the anchor. A rope would go slack here; a rod must keep its
  // length.
  bob->SetVelocity({0, 200});
  float shortest = 1e9f;
  for (int i = 0; i < 100; ++i) {
    Step();
    shortest = std::min(shortest, Vec2::Distance(Pos(bob), {0, 100}));
  }
  EXPECT_GT(shortest, 39.5f);
}

TEST_F(Joints, DisablingRemovesTheJointAndEnablingOrReconnectingBuildsItAgain) {
  Rigidbody2D* a = DynamicBox({0, 0}, {4, 4});
  a->SetBodyType(RigidbodyType2D::Static);
  Rigidbody2D* b = DynamicBox({100, 0}, {4, 4});
  b->SetBodyType(RigidbodyType2D::Static);
  Rigidbody2D* arm = DynamicBox({0, -10}, {2, 2});
  auto* fixed = arm->gameObject()->AddComponent<FixedJoint2D>();
  fixed->connectedBody = a;
  Step(50);
  EXPECT_NEAR(Pos(arm).y, -10, 0.5f);
  ASSERT_TRUE(fixed->isConnected());

  fixed->SetEnabled(false);
  EXPECT_FALSE(fixed->isConnected());
  Step(25);
  EXPECT_LT(Pos(arm).y, -30) << "falls once free";

  // The pose and velocity are set before the joint is enabled again, because it holds the arm
  // where it finds it: 10 below the second body.
  arm->SetPosition({100, -10});
  arm->SetVelocity({});
  fixed->connectedBody = b;  // reconnects at the next step, where it stands now
  fixed->SetEnabled(true);
  Step(50);
  EXPECT_TRUE(fixed->isConnected());
  EXPECT_NEAR(Pos(arm).y, -10, 0.5f);
  EXPECT_NEAR(Pos(arm).x, 100, 0.5f);

  // A joint whose body goes away waits, and holds again when it comes back.
  b->SetEnabled(false);
  EXPECT_FALSE(fixed->isConnected());
  b->SetEnabled(true);
  Step();
  EXPECT_TRUE(fixed->isConnected());
}

TEST_F(Joints, ATemplateCopyJoinsItsOwnBodies) {
  Scene templates("templates", false);
  Object* root = templates.CreateObject("figure");
  root->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
  root->AddComponent<BoxCollider2D>()->size = {4, 4};
  Object* limb = templates.CreateObject("limb", root);
  limb->transform.SetLocalPosition({0, -6, 0});
  limb->AddComponent<Rigidbody2D>();
  limb->AddComponent<CircleCollider2D>()->radius = 1;
  auto* hinge = limb->AddComponent<HingeJoint2D>();
  hinge->connectedBody = root->GetComponent<Rigidbody2D>();
  // The pivot sits at -6 + 3 = -3, straight above the limb's centre, so the limb starts at rest
  // and should stay at -6.
  hinge->anchor = {0, 3};

  Object* copy = scene.Instantiate(root, Vec3{200, 0, 0});
  Object* copyLimb = copy->FindChild("limb");
  auto* copyHinge = copyLimb->GetComponent<HingeJoint2D>();
  // The reference must lead to the copy's own body. One still naming the template's body would tie
  // the limb to another scene.
  ASSERT_EQ(copyHinge->connectedBody.get(), copy->GetComponent<Rigidbody2D>());
  Step(50);
  EXPECT_TRUE(copyHinge->isConnected());
  EXPECT_NEAR(copyLimb->transform.position().x, 200, 0.5f);
  EXPECT_NEAR(copyLimb->transform.position().y, -6, 0.5f) << "hangs from the copy";
}
