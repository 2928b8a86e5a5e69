// Particles fired at colliders: what their owner hears, and how often.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"

using namespace eng;

namespace {

// Hears the particle system it sits beside; remembers every hit with the step it came in.
class HitLog : public Component {
 public:
  struct Entry {
    int step;
    ParticleHit hit;
  };
  int step = 0;
  std::vector<Entry> entries;
  void OnParticleCollision(const ParticleHit& h) override { entries.push_back({step, h}); }
};

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float t = std::clamp(Vec2::Dot(p - a, ab) / ab.SqrLength(), 0.f, 1.f);
  return (p - (a + ab * t)).Length();
}

class ParticleCollisions : public ::testing::Test {
 protected:
  Scene scene{"particle-collisions"};
  ParticleSystem* ps = nullptr;
  HitLog* log = nullptr;

  void SetUp() override {
    Scene::SetCurrent(&scene);
    Random::Seed(7);
    ASSERT_TRUE(LoadPhysicsSettings(SILKBRAWL_CONTENT_DIR "/physics.json"));
    PhysicsWorld::Of(scene);
  }
  void TearDown() override { Scene::SetCurrent(nullptr); }

  // A gun at the origin firing along +x: a straight spray across y in [-spread, spread],
  // no gravity, no emission of its own.
  void MakeGun(Scene& s, float spread, float bounce = 0.5f, float lifetimeLoss = 0) {
    Object* o = s.CreateObject("gun");
    o->transform.SetRotation(-90);  // the shape fires along its up axis
    ps = o->AddComponent<ParticleSystem>();
    ps->Stop();  // it woke up playing, before these settings
    ps->main.startLifetime = 3;
    ps->main.startSpeed = 200;  // 4 units a step
    ps->main.simulationSpace = ParticleSpace::World;
    ps->shape.shapeType = ParticleShapeType::Cone;
    ps->shape.angle = 0;
    ps->shape.radius = spread;
    ps->collision.enabled = true;
    ps->collision.collidesWith = LayerMask::GetMask({"World"});
    ps->collision.bounce = bounce;
    ps->collision.lifetimeLoss = lifetimeLoss;
    log = o->AddComponent<HitLog>();
  }

  Object* Box(Vec2 at, Vec2 size, float degrees = 0, const char* layer = "World", bool trigger = false) {
    Object* o = scene.CreateObject("box");
    o->layer = Layers::NameToLayer(layer);
    o->transform.SetPosition(at);
    o->transform.SetRotation(degrees);
    auto* c = o->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    c->isTrigger = trigger;
    return o;
  }

  void Steps(Scene& s, int n) {
    for (int i = 0; i < n; ++i) {
      ++log->step;
      s.Frame(Time::kFixedDeltaTime);
    }
  }
};

TEST_F(ParticleCollisions, ABoxStruckByASprayReportsOnceWithTheCountAndPointsOnItsOutline) {
  // Turned so the spray meets two slanted faces: the points must follow the real
  // outline. Every particle crosses it between x = 24 and 28, in the same step.
  const Vec2 centre{31, 0}, size{10, 10};
  const float turn = 30;
  Object* box = Box(centre, size, turn);
  MakeGun(scene, 3);
  ps->Emit(12);
  Steps(scene, 40);

  ASSERT_EQ(log->entries.size(), 1u) << "every particle crossed the face in the same step";
  const ParticleHit& hit = log->entries[0].hit;
  EXPECT_EQ(hit.other, box);
  EXPECT_EQ(hit.system, ps);
  EXPECT_EQ(hit.count, 12);
  ASSERT_EQ(hit.events.size(), 12u);

  float a = turn * kDeg2Rad, c = std::cos(a), s = std::sin(a);
  Vec2 corners[4];
  const Vec2 local[4] = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
  for (int i = 0; i < 4; ++i)
    corners[i] = centre + Vec2{local[i].x * c - local[i].y * s, local[i].x * s + local[i].y * c};
  for (const auto& ev : hit.events) {
    float d = 1e9f;
    for (int i = 0; i < 4; ++i) d = std::min(d, DistanceToSegment(ev.intersection, corners[i], corners[(i + 1) % 4]));
    EXPECT_LT(d, 0.05f) << "point " << ev.intersection.x << ", " << ev.intersection.y;
    EXPECT_GT(Vec2::Dot(ev.normal, ev.intersection - centre), 0) << "the normal points out of the box";
    EXPECT_NEAR(ev.velocity.x, 200, 1e-3f);
    EXPECT_NEAR(ev.velocity.y, 0, 1e-3f);
  }
  EXPECT_EQ(ps->particleCount(), 12) << "they bounced off and live on";
}

TEST_F(ParticleCollisions, EachStruckObjectHearsOncePerStepWithItsOwnCount) {
  // Two boxes stacked at the same distance, one above and one below the spray, and a
  // stream of 10 particles a step for 10 steps: in each step a box hears at most once,
  // with the particles that struck it.
  Object* upper = Box({21, 10}, {4, 20});
  Object* lower = Box({21, -10}, {4, 20});
  MakeGun(scene, 9, 0, 1);  // a hit ends the particle, so each one counts once
  for (int i = 0; i < 10; ++i) {
    ps->Emit(10);
    Steps(scene, 1);
  }
  Steps(scene, 40);

  std::map<std::pair<int, Object*>, int> reports;
  std::map<int, int> particlesPerStep;
  for (auto& e : log->entries) {
    ASSERT_TRUE(e.hit.other == upper || e.hit.other == lower);
    EXPECT_EQ(e.hit.count, static_cast<int>(e.hit.events.size()));
    for (auto& ev : e.hit.events)
      EXPECT_EQ(ev.intersection.y >= 0, e.hit.other == upper) << "each particle goes to the box it struck";
    ++reports[{e.step, e.hit.other}];
    particlesPerStep[e.step] += e.hit.count;
  }
  for (auto& [key, times] : reports) EXPECT_EQ(times, 1) << "step " << key.first;
  EXPECT_TRUE(reports.count({particlesPerStep.begin()->first, upper}) &&
              reports.count({particlesPerStep.begin()->first, lower}))
      << "both boxes struck in one step are both told";
  EXPECT_EQ(particlesPerStep.size(), 10u) << "one step of hits for each step of emission";
  for (auto& [step, n] : particlesPerStep) EXPECT_EQ(n, 10) << "step " << step;
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleCollisions, OnlyTheChosenLayersAndNoTriggersStopParticles) {
  struct Case {
    const char* layer;
    bool trigger;
    bool struck;
  } cases[] = {{"World", false, true}, {"Player", false, false}, {"World", true, false}};
  for (const Case& k : cases) {
    Scene s("layers");
    Scene::SetCurrent(&s);
    PhysicsWorld::Of(s);
    Object* o = s.CreateObject("box");
    o->layer = Layers::NameToLayer(k.layer);
    o->transform.SetPosition(Vec2{30, 0});
    auto* col = o->AddComponent<BoxCollider2D>();
    col->SetSize({10, 10});
    col->isTrigger = k.trigger;
    MakeGun(s, 1);
    ps->Emit(5);
    Steps(s, 40);
    EXPECT_EQ(!log->entries.empty(), k.struck) << k.layer << (k.trigger ? " trigger" : "");
    Scene::SetCurrent(&scene);
  }
}

TEST_F(ParticleCollisions, ASceneWithoutPhysicsNeitherCollidesNorGrowsAWorld) {
  Scene plain("plain");
  Scene::SetCurrent(&plain);
  MakeGun(plain, 1);
  ps->Emit(5);
  Steps(plain, 40);
  EXPECT_TRUE(log->entries.empty());
  EXPECT_EQ(plain.GetSystem<PhysicsWorld>(), nullptr);
  Scene::SetCurrent(&scene);
}

}  // namespace
