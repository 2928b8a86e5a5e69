/*
 * Checks how rigid bodies move: gravity, forces, mass, drag, body types, sleep and swept motion.
 * The tests spawn bodies with the kit's helpers, change gravity or a body, advance the world with
 * Step and compare the result with values worked out by hand. A step is 0.02 s, so Step(50) is one
 * second. Writes to a body's public fields or to its transform reach the simulation in the
 * following step, so a Step stands between such a write and its check.
 */
#include <cmath>

#include "PhysicsKit.h"

using namespace eng;
using physics_test::PhysicsKit;

class Bodies : public PhysicsKit {};

// The 1 percent band tests the integration too. One velocity-then-position update per step would
// fall g * 0.02^2 * (1 + ... + 50) = 0.51 g, which is 2 percent past g / 2 and fails.
TEST_F(Bodies, FreeFallCoversHalfGTSquaredAfterOneSecond) {
  for (float g : {98.1f, 250.f}) {
    PhysicsWorld::Of(scene).SetGravity({0, -g});
    Rigidbody2D* rb = DynamicCircle({0, 1000}, 2);
    Step(50);
    float fallen = 1000 - Pos(rb).y;
    EXPECT_NEAR(fallen, g / 2, g / 2 * 0.01f) << "g " << g;
    EXPECT_NEAR(rb->velocity().y, -g, g * 0.01f);
    scene.DestroyImmediate(rb->gameObject());
  }
}

TEST_F(Bodies, FastBodiesKeepTheirSpeedInZeroGravity) {
  PhysicsWorld::Of(scene).SetGravity({0, 0});
  for (float speed : {400.f, 1000.f}) {
    Rigidbody2D* rb = DynamicCircle({0, 0}, 3);
    rb->SetVelocity({speed, 0});
    Step(50);
    EXPECT_NEAR(rb->velocity().x, speed, speed * 1e-4f);
    EXPECT_NEAR(Pos(rb).x, speed, speed * 0.01f) << "a 1 s flight at " << speed;
    scene.DestroyImmediate(rb->gameObject());
  }
}

TEST_F(Bodies, ForcesImpulsesAndTorquesAreInGameUnits) {
  PhysicsWorld::Of(scene).SetGravity({0, 0});
  Rigidbody2D* rb = DynamicBox({0, 0}, {4, 4}, 2);
  // Angular drag would slow the spin below, and the body would turn less than 90 degrees in its
  // second.
  rb->angularDrag = 0;

  rb->AddForce({10, 0}, ForceMode2D::Impulse);  // 10 / 2 = 5 units/s
  EXPECT_NEAR(rb->velocity().x, 5, 1e-3f);

  rb->SetVelocity({});
  // The force is added afresh for each step: one call gives 10 * 0.02 = 0.2 units/s, and 50 of
  // them add up to 10.
  for (int i = 0; i < 50; ++i) {
    rb->AddForce({0, 20});  // 10 units/s^2 for 1 s
    Step();
  }
  EXPECT_NEAR(rb->velocity().y, 10, 0.01f);

  // Angular velocity is in degrees per second; a torque impulse J turns at J / I rad/s.
  rb->SetVelocity({});
  rb->AddTorque(rb->inertia() * kPi / 2, ForceMode2D::Impulse);
  EXPECT_NEAR(rb->angularVelocity(), 90, 0.1f);
  float before = rb->rotation();
  Step(50);
  EXPECT_NEAR(rb->rotation() - before, 90, 1);
  EXPECT_NEAR(rb->gameObject()->transform.rotation() - before, 90, 1);

  // A push off the centre turns the body as well.
  rb->SetAngularVelocity(0);
  // The offset of 2 gives a torque impulse of 2 * 10 = 20, counter-clockwise and so positive. The
  // linear speed is still 10 / 2 = 5, as for a centred push.
  rb->AddForceAtPosition({0, 10}, Pos(rb) + Vec2{2, 0}, ForceMode2D::Impulse);
  EXPECT_GT(rb->angularVelocity(), 1);
  EXPECT_NEAR(rb->velocity().y, 5, 1e-3f);
}

TEST_F(Bodies, MassAndCentreOfMassAreTheAuthoredOnes) {
  Rigidbody2D* small = DynamicBox({0, 0}, {1, 1}, 3);
  Rigidbody2D* big = DynamicBox({50, 0}, {20, 20}, 3);
  for (Rigidbody2D* rb : {small, big}) {
    rb->AddForce({30, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 10, 1e-3f) << "the collider's size does not change the mass";
  }
  big->SetCenterOfMass({5, 0});
  EXPECT_NEAR(big->centerOfMass().x, 5, 1e-4f);
  EXPECT_NEAR(big->worldCenterOfMass().x, 55, 1e-3f);
}

TEST_F(Bodies, TheBodyDrivesTheTransformAndMovingTheObjectMovesTheBody) {
  StaticBox({0, -5}, {200, 10});
  Rigidbody2D* rb = DynamicBox({0, 20}, {4, 4});
  Step(100);
  EXPECT_NEAR(Pos(rb).y, 2 + physics_test::kRestGap, 0.05f) << "rests on the ground";

  rb->gameObject()->transform.SetPosition(Vec2{60, 40});
  Step();
  EXPECT_NEAR(rb->position().x, 60, 1e-3f);
  EXPECT_LT(rb->position().y, 40);  // teleported, then fell one step

  // A child body keeps its own world pose while the parent moves.
  Object* parent = scene.CreateObject("parent");
  Rigidbody2D* child = DynamicBox({-40, 20}, {2, 2});
  child->gameObject()->transform.SetParent(&parent->transform);
  Step(100);
  float y = Pos(child).y;
  EXPECT_NEAR(y, 1 + physics_test::kRestGap, 0.05f);
  parent->transform.SetRotation(30);  // moves the child by hand: the body follows
  Vec2 moved = Pos(child);
  // With the parent at the origin, the turn takes the child from about (-40, 1) to (-35.1, -19.1).
  // That is below the ground's lower edge at -10, so the ground does not block the body in the
  // next step.
  ASSERT_GT(Vec2::Distance(moved, child->position()), 10);
  Step();
  EXPECT_NEAR(child->position().x, moved.x, 0.5f);
  EXPECT_NEAR(child->rotation(), 30, 0.5f);
}

TEST_F(Bodies, BodyTypeSwitchesAtRunTime) {
  Rigidbody2D* rb = DynamicBox({0, 100}, {2, 2});
  rb->bodyType = RigidbodyType2D::Static;
  Step(20);
  EXPECT_FLOAT_EQ(Pos(rb).y, 100);
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  rb->SetVelocity({0, 50});
  Step(50);
  EXPECT_NEAR(Pos(rb).y, 150, 0.5f) << "kinematic: no gravity, keeps its velocity";
  rb->bodyType = RigidbodyType2D::Dynamic;  // a field edit takes effect at the next step
  rb->SetVelocity({});
  Step(50);
  // Falling from 150 to below 50 within 1 s takes a default gravity of more than 200 units/s^2.
  EXPECT_LT(Pos(rb).y, 50);
  EXPECT_NEAR(rb->velocity().x, 0, 1e-3f);
}

TEST_F(Bodies, MovePositionSweepsAKinematicBodyToItsTarget) {
  Rigidbody2D* rb = DynamicBox({0, 0}, {2, 2});
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  rb->MovePosition({30, 10});
  // Covering 30 units in one step means 1500 units/s, so a velocity left over from the move would
  // be plain in the last check.
  Step();
  EXPECT_NEAR(Pos(rb).x, 30, 1e-3f);
  EXPECT_NEAR(Pos(rb).y, 10, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, 0, 1e-3f) << "the move's velocity lasts one step";
}

TEST_F(Bodies, GravityScaleDragAndFreezeRotation) {
  PhysicsWorld::Of(scene).SetGravity({0, -100});
  Rigidbody2D* none = DynamicCircle({0, 0}, 1);
  none->gravityScale = 0;
  Rigidbody2D* twice = DynamicCircle({20, 0}, 1);
  twice->gravityScale = 2;
  Rigidbody2D* dragged = DynamicCircle({40, 0}, 1);
  dragged->drag = 5;
  Step(50);
  EXPECT_NEAR(Pos(none).y, 0, 1e-4f);
  EXPECT_NEAR(twice->velocity().y, -200, 2);
  // With damping proportional to speed, the fall levels off at gravity / drag = 100 / 5 = 20
  // units/s; without drag it would reach 100.
  EXPECT_GT(dragged->velocity().y, -30) << "drag bounds the falling speed";

  Rigidbody2D* frozen = DynamicBox({60, 0}, {2, 2});
  frozen->freezeRotation = true;
  // Gives the freezeRotation write a step to take effect before the torque arrives.
  Step();
  frozen->AddTorque(1000, ForceMode2D::Impulse);
  Step(10);
  EXPECT_FLOAT_EQ(frozen->rotation(), 0);
}

TEST_F(Bodies, ZeroGravitySetAtRunTimeWakesRestingBodies) {
  StaticBox({0, -5}, {100, 10});
  Rigidbody2D* rb = DynamicBox({0, 2}, {4, 4});
  Step(200);
  // An awake body would make the rest of the test meaningless. Once woken, it rises about 50 / 2 =
  // 25 units in the second; left asleep, it would stay near 2.
  ASSERT_TRUE(rb->IsSleeping());
  Physics2D::SetGravity({0, 50});
  EXPECT_EQ(Physics2D::gravity(), Vec2(0, 50));
  Step(50);
  EXPECT_GT(Pos(rb).y, 10);
}

// Only a body that asks to be swept is stopped by ground thinner than a step of its flight;
// a discrete one is tested where each step leaves it, and can pass.
TEST_F(Bodies, AContinuousBodyIsStoppedByThinGroundThatADiscreteOnePasses) {
  PhysicsWorld::Of(scene).SetGravity({0, 0});
  for (bool continuous : {true, false}) {
    Object* wall = StaticBox({100, 0}, {2, 60});
    Rigidbody2D* rb = DynamicCircle({0, 0}, 1);
    rb->continuous = continuous;
    // The circle touches the wall while its centre is between 98 and 102. Steps of 40 end at 80
    // and then 120, so a discrete body is not tested inside that band.
    rb->SetVelocity({2000, 0});  // 40 units a step
    Step(10);
    if (continuous) EXPECT_LT(Pos(rb).x, 100) << "swept into the wall and stopped there";
    else EXPECT_GT(Pos(rb).x, 200) << "stepped over the wall";
    scene.DestroyImmediate(rb->gameObject());
    scene.DestroyImmediate(wall);
  }
}
