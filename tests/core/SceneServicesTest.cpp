// What a scene keeps for itself: its singletons, its clock and its physics world's
// settings. Two scenes held at once never see each other's; a load carries over exactly
// what is marked to go along, and game time runs on.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics2D.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Registry : public eng::Singleton<Registry> {
 public:
  int loads = 0;
  void LoadOnceTime() override { ++loads; }
};
ENG_COMPONENT(Registry)

// Lives from the first scene on, as the service bridge does.
class Keeper : public eng::Singleton<Keeper> {
 public:
  int loads = 0;
  Keeper() { DontDestroyOnLoad = true; }
  void LoadOnceTime() override { ++loads; }
};
ENG_COMPONENT(Keeper)

// Asks for the registry from inside its scene's frame.
class Asker : public eng::Component {
 public:
  Registry* seen = nullptr;
  void Update() override { seen = Registry::gInstance(); }
};
ENG_COMPONENT(Asker)

TEST(SceneServices, TwoScenesHeldAtOnceEachHaveTheirOwnSingletons) {
  eng::Scene a{"A"}, b{"B"};
  Registry* ra = a.CreateObject("registry")->AddComponent<Registry>();
  Registry* rb = b.CreateObject("registry")->AddComponent<Registry>();
  EXPECT_EQ(Registry::Of(a), ra);
  EXPECT_EQ(Registry::Of(b), rb);
  EXPECT_EQ(ra->loads, 1);
  EXPECT_EQ(rb->loads, 1) << "the other scene's instance is no reason to give up";

  eng::Scene::SetCurrent(&a);
  EXPECT_EQ(Registry::gInstance(), ra);
  eng::Scene::SetCurrent(&b);
  EXPECT_EQ(Registry::gInstance(), rb);
  // Inside a scene's frame that scene is the current one.
  Asker* asker = a.CreateObject("asker")->AddComponent<Asker>();
  a.Frame(kFrame);
  EXPECT_EQ(asker->seen, ra);
  EXPECT_EQ(eng::Scene::current(), &b) << "and the one made current before comes back";

  // A second instance in one scene destroys its own object and leaves the other scene be.
  a.CreateObject("second")->AddComponent<Registry>();
  a.Frame(kFrame);
  EXPECT_EQ(a.Find("second"), nullptr);
  EXPECT_EQ(Registry::Of(a), ra);
  EXPECT_EQ(Registry::Of(b), rb);
  EXPECT_EQ(ra->loads, 1);

  // An instance goes with its scene, and only from it.
  a.Destroy(ra->gameObject());
  a.Frame(kFrame);
  EXPECT_EQ(Registry::Of(a), nullptr);
  EXPECT_EQ(Registry::Of(b), rb);
  Registry* again = a.CreateObject("again")->AddComponent<Registry>();
  EXPECT_EQ(Registry::Of(a), again) << "a fresh one takes the empty place";
  eng::Scene::SetCurrent(nullptr);
  EXPECT_EQ(Registry::gInstance(), nullptr);
}

TEST(SceneServices, EachSceneRunsItsOwnClock) {
  eng::Scene a{"A"}, b{"B"};
  eng::Scene::SetCurrent(nullptr);
  EXPECT_EQ(eng::Time::time(), 0) << "no scene, no time";
  for (int i = 0; i < 30; ++i) a.Frame(kFrame);
  for (int i = 0; i < 6; ++i) b.Frame(kFrame);

  eng::Scene::SetCurrent(&a);
  EXPECT_NEAR(eng::Time::time(), 0.5, 1e-4);
  EXPECT_EQ(eng::Time::frameCount(), 30);
  eng::Time::SetTimeScale(0.5f);
  eng::Scene::SetCurrent(&b);
  EXPECT_NEAR(eng::Time::time(), 0.1, 1e-4);
  EXPECT_EQ(eng::Time::frameCount(), 6);
  EXPECT_EQ(eng::Time::timeScale(), 1) << "slowing one scene leaves the other alone";

  // A delayed call keeps the time of its own scene, whichever scene is current.
  eng::Component* waiter = b.CreateObject("waiter")->AddComponent<Asker>();
  int calls = 0;
  eng::Scene::SetCurrent(&a);
  waiter->Invoke("ring", 0.05f, [&] { ++calls; });
  for (int i = 0; i < 60; ++i) a.Frame(kFrame);
  EXPECT_EQ(calls, 0) << "the other scene's frames do not bring it nearer";
  EXPECT_NEAR(eng::Time::time(), 0.5 + 0.5, 1e-4) << "a ran at half speed";
  for (int i = 0; i < 3; ++i) b.Frame(kFrame);
  EXPECT_EQ(calls, 1);
  eng::Scene::SetCurrent(nullptr);
}

eng::Rigidbody2D* BoxOverFloor(eng::Scene& s) {
  eng::Object* floor = s.CreateObject("floor");
  floor->layer = 1;
  floor->AddComponent<eng::BoxCollider2D>()->SetSize({100, 2});
  eng::Object* box = s.CreateObject("box");
  box->layer = 2;
  box->transform.SetPosition(eng::Vec2{0, 5});
  auto* rb = box->AddComponent<eng::Rigidbody2D>();
  box->AddComponent<eng::BoxCollider2D>()->SetSize({2, 2});
  return rb;
}

TEST(SceneServices, EachScenesWorldKeepsItsOwnPhysicsSettings) {
  eng::Scene a{"A"}, b{"B"};
  eng::PhysicsWorld& wa = eng::PhysicsWorld::Of(a);
  eng::PhysicsWorld& wb = eng::PhysicsWorld::Of(b);
  wa.IgnoreLayerCollision(1, 2);
  wa.SetGravity({0, -200});
  EXPECT_TRUE(wa.GetIgnoreLayerCollision(2, 1));
  EXPECT_FALSE(wb.GetIgnoreLayerCollision(1, 2));
  EXPECT_NEAR(wb.gravity().y, eng::LoadedPhysicsSettings().gravity.y, 1e-3);
  EXPECT_TRUE((eng::LoadedPhysicsSettings().layerMatrix[1] >> 2) & 1u) << "the loaded settings stay as loaded";

  // The calls without a world act on the current scene's.
  eng::Scene::SetCurrent(&b);
  eng::Physics2D::IgnoreLayerCollision(3, 4);
  EXPECT_TRUE(wb.GetIgnoreLayerCollision(3, 4));
  EXPECT_FALSE(wa.GetIgnoreLayerCollision(3, 4));
  EXPECT_FALSE(eng::Physics2D::GetIgnoreLayerCollision(1, 2));
  eng::Scene::SetCurrent(&a);
  EXPECT_TRUE(eng::Physics2D::GetIgnoreLayerCollision(1, 2));
  EXPECT_NEAR(eng::Physics2D::gravity().y, -200, 1e-3);
  eng::Scene::SetCurrent(nullptr);
  {
    eng::Scene fresh{"Fresh"};
    EXPECT_FALSE(eng::PhysicsWorld::Of(fresh).GetIgnoreLayerCollision(1, 2)) << "a new world starts from the settings";
  }

  // What the settings mean for the bodies: in a the box drops through the floor.
  wb.SetGravity({0, -200});
  eng::Rigidbody2D* inA = BoxOverFloor(a);
  eng::Rigidbody2D* inB = BoxOverFloor(b);
  const uint64_t bBefore = wb.generation();
  for (int i = 0; i < 60; ++i) a.Frame(kFrame);
  EXPECT_EQ(wb.generation(), bBefore) << "a's steps are no change in b's world";
  for (int i = 0; i < 60; ++i) b.Frame(kFrame);
  EXPECT_LT(inA->position().y, -20);
  EXPECT_GT(inB->position().y, 1);
}

TEST(SceneServices, DontDestroyOnLoadCarriesASingletonIntoTheLoadedSceneWithItsClock) {
  eng::SceneManager::Reset();
  eng::SceneManager::RegisterScene("First", [](eng::Scene& s) {
    s.CreateObject("bridge")->AddComponent<Keeper>();
    s.CreateObject("local")->AddComponent<Registry>();
  });
  // The next scene brings an instance of its own, which meets the carried one.
  eng::SceneManager::RegisterScene("Second", [](eng::Scene& s) { s.CreateObject("bridge too")->AddComponent<Keeper>(); });
  eng::SceneManager::LoadScene("First");
  eng::SceneManager::Frame(kFrame);
  ASSERT_EQ(eng::SceneManager::Active().name(), "First");
  Keeper* keeper = Keeper::gInstance();
  ASSERT_NE(keeper, nullptr);
  ASSERT_NE(Registry::gInstance(), nullptr);
  for (int i = 0; i < 30; ++i) eng::SceneManager::Frame(kFrame);
  const float before = eng::Time::time();

  eng::SceneManager::LoadScene("Second");
  eng::SceneManager::Frame(kFrame);
  eng::Scene& second = eng::SceneManager::Active();
  ASSERT_EQ(second.name(), "Second");
  EXPECT_EQ(Keeper::Of(second), keeper);
  EXPECT_EQ(Keeper::gInstance(), keeper);
  EXPECT_EQ(keeper->scene(), &second);
  EXPECT_EQ(keeper->loads, 1) << "registered once, in the first scene";
  EXPECT_EQ(Registry::gInstance(), nullptr) << "what was not carried went with its scene";
  EXPECT_NEAR(eng::Time::time(), before + kFrame, 1e-4) << "game time runs on across the load";
  eng::SceneManager::Frame(kFrame);
  EXPECT_EQ(second.Find("bridge too"), nullptr) << "the scene's own instance is the second one";
  EXPECT_EQ(Keeper::gInstance(), keeper);
  eng::SceneManager::Reset();
}

}  // namespace
