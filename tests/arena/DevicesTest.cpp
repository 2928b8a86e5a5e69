// The arena's devices as a player meets them: jump pads, portals, turrets, kill zones,
// obstacles, self-righting platforms and zero gravity, built from the shipped templates
// and met by real creatures.
#include <cmath>
#include <string>
#include <vector>

#include "ArenaFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/arena/DeathZone.h"
#include "game/arena/JumpPad.h"
#include "game/arena/LaserTurret.h"
#include "game/arena/PhysicsObstacle.h"
#include "game/arena/PlatfromStabilizer.h"
#include "game/arena/Portal.h"
#include "game/arena/RotationVolume.h"
#include "game/arena/ZeroGravity.h"
#include "game/creature/PhaseInEffect.h"
#include "game/creature/SpiderController.h"
#include "game/creature/SpiderHealthSystem.h"
#include "game/screens/GameSettings.h"
#include "game/shared/Interfaces.h"
#include "game/weapons/Weapon.h"

namespace arena_test {
namespace {

using eng::Vec2;

// A main part with no body of its own, keeping count of what reaches it.
class Target : public eng::Behaviour, public sb::IDamageable {
 public:
  float damage = 0;
  int pushes = 0;
  void Impact(const sb::Hit&) override { ++pushes; }
  void Damage(const sb::Hit& hit) override { damage += hit.damage; }
  sb::SpiderController* Spider() override { return nullptr; }
  bool IsMain() override { return true; }
};
ENG_COMPONENT(Target)

class Devices : public ArenaTest {
 protected:
  sb::GameSettings* settings = nullptr;

  void SetUp() override {
    ArenaTest::SetUp();
    settings = scene->CreateObject("Settings")->AddComponent<sb::GameSettings>();
  }

  eng::Object* Box(Vec2 centre, Vec2 size, const char* layer = "World") {
    eng::Object* o = scene->CreateObject("box");
    o->layer = eng::Layers::NameToLayer(layer);
    o->transform.SetPosition(centre);
    o->AddComponent<eng::BoxCollider2D>()->SetSize(size);
    return o;
  }
  // Flat ground whose top is at y = 0.
  eng::Object* Floor() { return Box({0, -10}, {3000, 20}); }

  eng::Object* Place(const std::string& device, Vec2 at, float angle = 0) {
    return scene->Instantiate(eng::Assets::LoadTemplate("arena/devices/" + device), eng::Vec3(at, 0), angle);
  }
  sb::SpiderController* Creature(Vec2 at) {
    std::string error;
    sb::SpiderController* c = sb::SpiderController::Spawn(*scene, sb::SpiderController::kTemplate, at, &error);
    EXPECT_NE(c, nullptr) << error;
    return c;
  }
  static int Steps(float seconds) { return static_cast<int>(seconds / eng::Time::kFixedDeltaTime + 0.5f); }
  void Step(int n) {
    for (int i = 0; i < n; ++i) scene->Frame(eng::Time::kFixedDeltaTime);
  }
};

// ---- jump pads

TEST_F(Devices, ACreatureRestingOnAPadIsLaunchedAgainEveryHalfSecond) {
  Floor();
  sb::JumpPad* pad = Place("JumpPad", {0, 0})->GetComponent<sb::JumpPad>();
  pad->force = 15;  // a nudge: the creature stays on the pad
  Creature({0, 10});
  std::vector<float> launches;
  float readyAt = pad->_readyAt;
  for (int i = 0; i < Steps(3); ++i) {
    Step(1);
    if (pad->_readyAt != readyAt) launches.push_back(eng::Time::time());
    readyAt = pad->_readyAt;
  }
  ASSERT_GE(launches.size(), 5u);
  for (size_t i = 1; i < launches.size(); ++i) EXPECT_NEAR(launches[i] - launches[i - 1], 0.5f, 0.021f) << i;
}

TEST_F(Devices, APadLaunchesCreaturesAndObstaclesButNotWeapons) {
  struct Case {
    const char* what;
    bool launched;
  } cases[] = {{"creature", true}, {"crate", true}, {"weapon", false}};
  for (const Case& c : cases) {
    SetUp();  // a fresh scene for each
    Floor();
    sb::JumpPad* pad = Place("JumpPad", {0, 0})->GetComponent<sb::JumpPad>();
    std::string what = c.what;
    if (what == "creature") Creature({0, 10});
    if (what == "crate") Place("Crate", {0, 11});
    if (what == "weapon") scene->Instantiate(eng::Assets::LoadTemplate("weapons/Uzi"), eng::Vec3(0, 6, 0));
    Step(Steps(0.3f));
    EXPECT_EQ(pad->_readyAt > 0, c.launched) << c.what;
  }
}

// A main part without a body (a pad riding a platform meets a fixed one) has nothing to
// launch: it is passed by and the pad stays ready.
TEST_F(Devices, APadPassesByAMainPartWithoutABody) {
  Floor();
  sb::JumpPad* pad = Place("JumpPad", {0, 0})->GetComponent<sb::JumpPad>();
  eng::Object* fixed = Box({0, 6}, {6, 6}, "Default");
  auto* target = fixed->AddComponent<Target>();
  Step(1);
  EXPECT_FALSE(pad->Push(fixed->GetComponent<eng::Collider2D>()));
  EXPECT_EQ(target->pushes, 0);
  EXPECT_EQ(pad->_readyAt, 0);
  Place("Crate", {0, 11});
  Step(Steps(0.3f));
  EXPECT_GT(pad->_readyAt, 0) << "a crate after it is launched";
}

// Each launch hangs a trail on the body; it goes when its particles have played out,
// even from a template that loops.
TEST_F(Devices, ATrailGoesWhenItsParticlesEnd) {
  Floor();
  sb::JumpPad* pad = Place("JumpPad", {0, 0})->GetComponent<sb::JumpPad>();
  pad->force = 15;
  eng::Scene templates{"templates", false};
  auto* trail = templates.CreateObject("TrailProbe")->AddComponent<eng::ParticleSystem>();
  trail->main.looping = true;
  trail->main.duration = 0.3f;
  trail->main.startLifetime = 0.2f;
  pad->trailParticles = trail;
  sb::SpiderController* c = Creature({0, 10});
  eng::Object* body = c->health->gameObject();
  auto trails = [&] {
    int n = 0;
    for (auto* p : body->GetComponentsInChildren<eng::ParticleSystem>(true)) n += p->gameObject()->name == "TrailProbe";
    return n;
  };
  Step(Steps(3));
  EXPECT_GE(pad->_readyAt, 2.5f) << "launched all along";
  EXPECT_LE(trails(), 2) << "one per launch, each gone within about half a second";
  c->SetPosition({600, 10, 0});
  Step(Steps(1));
  EXPECT_EQ(trails(), 0);
}

// ---- portals

TEST_F(Devices, ACreatureGoesThroughTheInGateAndNothingHappensAtTheOutGate) {
  Floor();
  eng::Object* pair = Place("PortalPair", {0, 0});
  pair->FindChild("In")->transform.SetPosition(Vec2(80, 10));
  pair->FindChild("Out")->transform.SetPosition(Vec2(-600, 12));
  sb::SpiderController* traveller = Creature({0, 10});
  sb::SpiderController* walker = Creature({-690, 10});
  Step(Steps(1));
  traveller->OnMove({1, 0});
  walker->OnMove({1, 0});
  bool travelled = false, walkerTeleported = false;
  float walkerX = walker->GetPosition().x;
  for (int i = 0; i < Steps(4); ++i) {
    Step(1);
    if (traveller->teleporting) travelled = true;
    if (travelled) traveller->OnMove({0, 0});
    walkerTeleported = walkerTeleported || walker->teleporting;
    EXPECT_LT(std::fabs(walker->GetPosition().x - walkerX), 30) << "a creature walking into the OUT gate moves on";
    walkerX = walker->GetPosition().x;
    if (walkerX > -520) walker->OnMove({0, 0});
  }
  EXPECT_FALSE(walkerTeleported);
  EXPECT_GT(walkerX, -560) << "it walked on through the OUT gate";
  EXPECT_TRUE(travelled);
  EXPECT_NEAR(traveller->GetPosition().x, -600, 40) << "the traveller came out at the OUT gate";
  EXPECT_FALSE(traveller->teleporting);
}

// ---- turrets

TEST_F(Devices, ABeamBlockedByGroundEndsOnItAndHurtsNothingBeyond) {
  Floor();
  Box({0, 100}, {80, 10});  // a slab between the turret and the creature
  eng::Object* blocked = Place("LaserTurret", {0, 220});
  eng::Object* open = Place("LaserTurret", {300, 220});
  sb::SpiderController* sheltered = Creature({0, 10});
  sb::SpiderController* exposed = Creature({300, 10});
  Step(Steps(0.5f));
  float before = sheltered->health->CurrentHealth();
  Step(Steps(1));
  EXPECT_FLOAT_EQ(sheltered->health->CurrentHealth(), before);
  EXPECT_NEAR(blocked->FindChild("BeamEnd")->transform.position().y, 105, 0.5f);
  EXPECT_LT(exposed->health->CurrentHealth(), exposed->health->MaxHealth()) << "an open beam does burn";
  EXPECT_LT(open->FindChild("BeamEnd")->transform.position().y, 40);
}

// The damage is dealt per physics step at the rate a 60-frame second gives: a second in
// the beam costs the same whatever the frame rate.
TEST_F(Devices, ASecondInTheBeamCostsTheSameAtAnyFrameRate) {
  for (double fps : {30.0, 60.0, 144.0}) {
    SetUp();  // a fresh scene for each
    sb::LaserTurret* turret = Place("LaserTurret", {0, 100})->GetComponent<sb::LaserTurret>();
    turret->damage = 10;
    eng::Object* t = Box({0, 0}, {20, 20});
    auto* target = t->AddComponent<Target>();
    int frames = static_cast<int>(fps);
    for (int i = 0; i < frames; ++i) scene->Frame(1.0 / fps);
    EXPECT_NEAR(target->damage, 600, 12.5f) << fps << " frames a second";
  }
}

// ---- kill zones and obstacles

TEST_F(Devices, ARisingKillZoneDissolvesWhatItCanAndSparesTheIndestructible) {
  Floor();
  eng::Object* crate = Place("Crate", {-60, 11});
  eng::Ref<eng::Object> crateRef = crate;
  eng::Object* tracker = scene->CreateObject(sb::PhysicsObstacle::kTracker, crate);
  eng::Ref<eng::Object> trackerRef = tracker;
  eng::Object* iron = Place("IronCrate", {60, 12});
  sb::SpiderController* c = Creature({0, 10});
  // The acid comes up through the floor after the crates have come to rest (and gone to
  // sleep, as resting bodies do).
  auto* zone = Place("AcidPool", {0, -110})->GetComponent<sb::DeathZone>();
  zone->upSpeed = 1;
  auto* obstacle = crate->GetComponent<sb::PhysicsObstacle>();
  float dissolving = -1;
  Step(Steps(1.2f));
  EXPECT_FALSE(crate->GetComponent<eng::Rigidbody2D>()->IsAwake()) << "the crate rests";
  for (int i = 0; i < Steps(4) && crateRef; ++i) {
    Step(1);
    if (dissolving < 0 && obstacle->IsDisintegrating()) dissolving = eng::Time::time();
  }
  ASSERT_GT(dissolving, 0);
  EXPECT_FALSE(crateRef) << "deleted";
  EXPECT_NEAR(eng::Time::time() - dissolving, 0.8f, 0.05f) << "0.8 s after the first contact, however long it stays";
  ASSERT_TRUE(trackerRef) << "a tracker on the crate is set down first";
  EXPECT_EQ(tracker->parentObject(), nullptr);
  Step(Steps(1));
  EXPECT_NE(iron->GetComponent<sb::PhysicsObstacle>(), nullptr);
  EXPECT_FALSE(iron->GetComponent<sb::PhysicsObstacle>()->IsDisintegrating());
  EXPECT_LT(iron->transform.position().y, zone->transform()->position().y + 20) << "it sits in the acid, whole";
  EXPECT_TRUE(c->IsDead());
}

// A kill zone asks again in every step something stays in it: the obstacle still goes
// once, 0.8 s after the first asking, neither later nor again.
TEST_F(Devices, AnObstacleAskedToDissolveInEveryStepGoesOnceAfterTheFirstAsking) {
  Floor();
  eng::Object* crate = Place("Crate", {0, 11});
  eng::Ref<eng::Object> crateRef = crate;
  auto* obstacle = crate->GetComponent<sb::PhysicsObstacle>();
  auto* fade = crate->GetComponent<sb::PhaseInEffect>();
  Step(1);
  const float first = eng::Time::time();
  int askings = 0;
  while (crateRef && eng::Time::time() - first < 2) {
    obstacle->Disintegrate(true);
    ++askings;
    EXPECT_EQ(crate->GetComponent<eng::Rigidbody2D>()->bodyType, eng::RigidbodyType2D::Static);
    Step(1);
  }
  EXPECT_FALSE(crateRef);
  EXPECT_NEAR(eng::Time::time() - first, 0.8f, 0.03f);
  EXPECT_GT(askings, 30);
  EXPECT_NE(fade, nullptr);
}

TEST_F(Devices, AShotOrAPushMovesAnObstacleAndItsDamageIsNotRead) {
  Floor();
  eng::Object* crate = Place("Crate", {0, 11});
  Step(Steps(0.5f));
  auto* obstacle = crate->GetComponent<sb::PhysicsObstacle>();
  obstacle->Damage(sb::Hit::Of(1e6f).Pushing({800, 0, 0}).At({0, 11, 0}));
  Step(2);
  EXPECT_GT(crate->GetComponent<eng::Rigidbody2D>()->velocity().x, 20);
  EXPECT_FALSE(obstacle->IsDisintegrating());
  EXPECT_EQ(obstacle->Spider(), nullptr);
}

// ---- self-righting platforms and the volume that follows them

TEST_F(Devices, ARockingPlatformRightsItselfAndCreaksAsItMoves) {
  eng::Object* platform = Place("RockingPlatform", {0, 100});
  auto* plank = platform->FindChild("Plank")->GetComponent<eng::Rigidbody2D>();
  auto* creak = platform->FindChild("Plank")->GetComponent<eng::AudioSource>();
  Step(Steps(0.5f));
  const float quiet = creak->volume;
  plank->SetAngularVelocity(160);
  Step(Steps(0.3f));
  EXPECT_GT(creak->volume, quiet * 1.5f) << "louder while it swings";
  Step(Steps(5));
  EXPECT_LT(std::fabs(plank->angularVelocity()), 3);
  EXPECT_LT(std::fabs(plank->rotation()), 3) << "back level";
  EXPECT_NEAR(creak->volume, quiet, quiet * 0.2f);
}

TEST_F(Devices, AStabilizerBrakesOnlyAboveItsThresholds) {
  struct Case {
    float speed;
    bool braked;
  } cases[] = {{100, true}, {3, false}};
  for (const Case& c : cases) {
    eng::Object* o = scene->CreateObject("platform");
    auto* rb = o->AddComponent<eng::Rigidbody2D>();
    rb->gravityScale = 0;
    rb->angularDrag = 0;
    o->AddComponent<eng::BoxCollider2D>()->SetSize({40, 6});
    auto* s = o->AddComponent<sb::PlatfromStabilizer>();
    s->stabilizeForce = 5;
    s->minVelocity = 10;
    Step(1);
    rb->SetVelocity({c.speed, 0});
    Step(Steps(1));
    if (c.braked) EXPECT_LT(rb->velocity().x, c.speed * 0.5f);
    else EXPECT_NEAR(rb->velocity().x, c.speed, 0.01f);
    scene->DestroyImmediate(o);
  }
}

// ---- zero gravity

TEST_F(Devices, GravityIsOffWhileAZeroGravityMapLivesAndBackWhenTheLastGoes) {
  const Vec2 normal = eng::PhysicsWorld::Of(*scene).gravity();
  ASSERT_LT(normal.y, 0);
  auto map = [&] {
    eng::Object* m = scene->CreateObject("map");
    m->AddComponent<sb::ZeroGravity>();
    return m;
  };
  eng::Object* first = map();
  EXPECT_EQ(eng::PhysicsWorld::Of(*scene).gravity().y, 0);
  EXPECT_TRUE(settings->IsZeroGravity());
  // The next match's zero-gravity map comes in the same frame as the old one is told to
  // go; the old one goes at the end of the frame.
  scene->Destroy(first);
  eng::Object* second = map();
  Frames(2);
  EXPECT_EQ(eng::PhysicsWorld::Of(*scene).gravity().y, 0) << "the second map still floats";
  EXPECT_EQ(sb::ZeroGravity::LiveIn(*scene), 1);
  scene->Destroy(second);
  Frames(1);
  EXPECT_EQ(eng::PhysicsWorld::Of(*scene).gravity().y, normal.y);
  EXPECT_FALSE(settings->IsZeroGravity());
}

}  // namespace
}  // namespace arena_test
