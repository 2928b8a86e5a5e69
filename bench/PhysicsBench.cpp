// What our physics room costs on top of Box2D: a 25-body jointed figure (a body and six
// legs of four segments on motorised hinges) stands on a ground and works its legs, once
// through our components and once in a bare Box2D world built by hand with the same
// bodies, joints and solver settings. Both worlds are set up alike: the same iterations,
// the same friction, and both discrete, as ours is while no body asks to be swept
// (Rigidbody2D::continuous). The counter `ratio_vs_bare` is our step time over the bare
// one. The two figures do not step bit for bit alike, so they drift apart as they walk;
// each reports where its body ended up.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsUnits.h"

namespace {

using eng::Vec2;
namespace phys = eng::physics;

// The figure, in game units.
constexpr int kLegs = 6;
constexpr int kSegments = 4;
constexpr float kSegmentLength = 3;
constexpr float kSegmentWidth = 1;
constexpr float kLegSpacing = 4;
constexpr float kBodyWidth = 24, kBodyHeight = 4;
constexpr float kGroundTop = 0;
constexpr float kBodyY = kGroundTop + kSegments * kSegmentLength + kBodyHeight / 2 + 0.5f;
constexpr float kGravity = -250;
constexpr float kMotorTorque = 200000;
// Every shape of both worlds, the ground's too (our colliders' own default).
constexpr float kFriction = 0.4f;

float LegX(int leg) { return (static_cast<float>(leg) - (kLegs - 1) / 2.f) * kLegSpacing; }
// The centre of a segment and the hinge at its top.
Vec2 SegmentCentre(int leg, int seg) {
  return {LegX(leg), kBodyY - kBodyHeight / 2 - (static_cast<float>(seg) + 0.5f) * kSegmentLength};
}
Vec2 SegmentTop(int leg, int seg) { return {LegX(leg), kBodyY - kBodyHeight / 2 - static_cast<float>(seg) * kSegmentLength}; }
// The legs sway back and forth, as a walking creature's do, which also keeps both
// worlds awake.
float MotorSpeed(int step, int leg, int seg) {
  return 90 * std::sin(static_cast<float>(step) * 0.1f + static_cast<float>(leg + seg));
}

struct OurFigure {
  eng::Scene scene{"bench"};
  std::vector<eng::HingeJoint2D*> hinges;
  eng::Rigidbody2D* body = nullptr;
  int steps = 0;

  OurFigure() {
    eng::Scene::SetCurrent(&scene);
    eng::LoadPhysicsSettings(SILKBRAWL_CONTENT_DIR "/physics.json");
    eng::PhysicsWorld::Of(scene).SetGravity({0, kGravity});
    eng::Object* ground = scene.CreateObject("ground");
    ground->transform.SetPosition(Vec2{0, kGroundTop - 5});
    auto* groundShape = ground->AddComponent<eng::BoxCollider2D>();
    groundShape->SetSize({400, 10});
    groundShape->friction = kFriction;

    body = Box("body", {0, kBodyY}, {kBodyWidth, kBodyHeight}, 10);
    for (int leg = 0; leg < kLegs; ++leg) {
      eng::Rigidbody2D* parent = body;
      for (int seg = 0; seg < kSegments; ++seg) {
        eng::Rigidbody2D* rb = Box("segment", SegmentCentre(leg, seg), {kSegmentWidth, kSegmentLength}, 1);
        auto* hinge = rb->gameObject()->AddComponent<eng::HingeJoint2D>();
        hinge->anchor = {0, kSegmentLength / 2};
        hinge->useMotor = true;
        hinge->motor.maxMotorTorque = kMotorTorque;
        hinge->SetConnectedBody(parent);
        hinges.push_back(hinge);
        parent = rb;
      }
    }
    scene.Frame(0);  // starts everything and builds the joints
  }
  ~OurFigure() { eng::Scene::SetCurrent(nullptr); }

  eng::Rigidbody2D* Box(const char* name, Vec2 pos, Vec2 size, float mass) {
    eng::Object* o = scene.CreateObject(name);
    o->transform.SetPosition(pos);
    auto* rb = o->AddComponent<eng::Rigidbody2D>();
    rb->mass = mass;
    auto* shape = o->AddComponent<eng::BoxCollider2D>();
    shape->SetSize(size);
    shape->friction = kFriction;
    return rb;
  }

  void Step() {
    for (size_t i = 0; i < hinges.size(); ++i)
      hinges[i]->motor.motorSpeed = MotorSpeed(steps, static_cast<int>(i) / kSegments, static_cast<int>(i) % kSegments);
    eng::PhysicsWorld::Of(scene).Step(eng::Time::kFixedDeltaTime);
    ++steps;
  }
};

struct BareFigure {
  b2World world{phys::ToB2({0, kGravity})};
  std::vector<b2RevoluteJoint*> hinges;
  b2Body* body = nullptr;
  int velocityIterations, positionIterations;
  int steps = 0;

  BareFigure(int velocityIters, int positionIters, bool continuous)
      : velocityIterations(velocityIters), positionIterations(positionIters) {
    world.SetContinuousPhysics(continuous);
    b2BodyDef groundDef;
    groundDef.position = phys::ToB2({0, kGroundTop - 5});
    b2PolygonShape groundShape;
    groundShape.SetAsBox(phys::LenToB2(200), phys::LenToB2(5));
    b2FixtureDef groundFixture;
    groundFixture.shape = &groundShape;
    groundFixture.friction = kFriction;
    world.CreateBody(&groundDef)->CreateFixture(&groundFixture);

    body = Box({0, kBodyY}, {kBodyWidth, kBodyHeight}, 10);
    for (int leg = 0; leg < kLegs; ++leg) {
      b2Body* parent = body;
      for (int seg = 0; seg < kSegments; ++seg) {
        b2Body* b = Box(SegmentCentre(leg, seg), {kSegmentWidth, kSegmentLength}, 1);
        b2RevoluteJointDef def;
        def.Initialize(parent, b, phys::ToB2(SegmentTop(leg, seg)));
        def.enableMotor = true;
        def.maxMotorTorque = phys::TorqueToB2(kMotorTorque);
        hinges.push_back(static_cast<b2RevoluteJoint*>(world.CreateJoint(&def)));
        parent = b;
      }
    }
  }

  b2Body* Box(Vec2 pos, Vec2 size, float mass) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = phys::ToB2(pos);
    b2Body* b = world.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(phys::LenToB2(size.x / 2), phys::LenToB2(size.y / 2));
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1;
    fixture.friction = kFriction;
    b->CreateFixture(&fixture);
    b2MassData md;
    b->GetMassData(&md);
    md.I *= mass / md.mass;
    md.mass = mass;
    b->SetMassData(&md);
    return b;
  }

  void Step() {
    for (size_t i = 0; i < hinges.size(); ++i)
      hinges[i]->SetMotorSpeed(
          phys::AngleToB2(MotorSpeed(steps, static_cast<int>(i) / kSegments, static_cast<int>(i) % kSegments)));
    world.Step(eng::Time::kFixedDeltaTime, velocityIterations, positionIterations);
    ++steps;
  }
};

void JointedFigureStep(benchmark::State& state) {
  OurFigure ours;
  const auto& settings = eng::PhysicsWorld::Of(ours.scene);
  // None of the figure's bodies asks to be swept, so our world steps without Box2D's
  // time-of-impact pass; the bare one is told the same.
  BareFigure bare(settings.velocityIterations, settings.positionIterations, /*continuous=*/false);
  // Let both settle onto the ground before measuring.
  for (int i = 0; i < 100; ++i) {
    ours.Step();
    bare.Step();
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration oursTime{}, bareTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    ours.Step();
    auto t1 = Clock::now();
    bare.Step();
    auto t2 = Clock::now();
    oursTime += t1 - t0;
    bareTime += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  const double oursUs = std::chrono::duration<double, std::micro>(oursTime).count() / n;
  const double bareUs = std::chrono::duration<double, std::micro>(bareTime).count() / n;
  state.counters["us_ours"] = oursUs;
  state.counters["us_bare"] = bareUs;
  state.counters["ratio_vs_bare"] = bareUs > 0 ? oursUs / bareUs : 0;
  // Where each figure's body ended up: still standing, not fallen through the ground.
  state.counters["body_y"] = ours.body->gameObject()->transform.position().y;
  state.counters["bare_body_y"] = phys::FromB2(bare.body->GetPosition()).y;
}
BENCHMARK(JointedFigureStep)->MinTime(1.0);

}  // namespace
