/*
 * Checks the order in which a scene calls its components and rooms, and when switching, adding,
 * copying and destroying take effect. Recorder writes each call it receives into the shared gCalls
 * under its id, and Take hands over what has gathered since it was last emptied, so a test changes
 * something, runs a frame of known length and compares the sequence. Switching, re-parenting and
 * adding answer at once, Start and the steps wait for a frame, and Destroy for the end of one.
 * Counter and HiddenUpdate count their calls instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "support/TestScene.h"

namespace {

std::vector<std::string> gCalls;
std::string gNextId;

class Recorder : public eng::Component {
 public:
  // Read at construction because AddComponent already calls Awake on an active object, before the
  // caller could set an id. In a copy the visited id then replaces whatever gNextId held.
  std::string id = gNextId;
  void Awake() override { gCalls.push_back(id + ".Awake"); }
  void OnEnable() override { gCalls.push_back(id + ".OnEnable"); }
  void Start() override { gCalls.push_back(id + ".Start"); }
  void FixedUpdate() override { gCalls.push_back(id + ".FixedUpdate"); }
  void Update() override { gCalls.push_back(id + ".Update"); }
  void LateUpdate() override { gCalls.push_back(id + ".LateUpdate"); }
  void OnDisable() override { gCalls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { gCalls.push_back(id + ".OnDestroy"); }
  void Fields(eng::FieldVisitor& v) override { v("id", id); }
};
ENG_COMPONENT(Recorder)

Recorder* Add(eng::Object* o, const std::string& id) {
  gNextId = id;
  gCalls.push_back("(added " + id + ")");
  auto* r = o->AddComponent<Recorder>();
  return r;
}

class Lifecycle : public sbtest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    gCalls.clear();
  }
  std::vector<std::string> Take() {
    auto c = gCalls;
    gCalls.clear();
    return c;
  }
};

using V = std::vector<std::string>;

TEST_F(Lifecycle, FirstFrameRunsStartThenTheStepsInCreationOrder) {
  eng::Object* off = scene->CreateObject("off");
  // Both are added while the object is off, so that switching it on wakes them together: each gets
  // Awake and OnEnable before the next one's turn.
  off->SetActive(false);
  Add(off, "a");
  Add(off, "b");
  off->SetActive(true);
  EXPECT_EQ(Take(), (V{"(added a)", "(added b)", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  // A 0.02 s frame owes exactly one fixed step.
  scene->Frame(0.02);
  // Start goes round all new components before the first step, and each kind of step goes round
  // all components before the next kind begins.
  EXPECT_EQ(Take(), (V{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
                       "b.LateUpdate"}));
}

TEST_F(Lifecycle, SwitchingAnObjectOffAndOnAndAddingAtRunTime) {
  eng::Object* parent = scene->CreateObject("parent");
  eng::Object* child = scene->CreateObject("child", parent);
  parent->SetActive(false);
  Add(parent, "p");
  Add(child, "c");
  EXPECT_EQ(Take(), (V{"(added p)", "(added c)"}));  // nothing wakes while off

  parent->SetActive(true);
  EXPECT_EQ(Take(), (V{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
  scene->Frame(0.02);
  Take();

  // A child switched off stays off when its parent comes back.
  child->SetActive(false);
  EXPECT_EQ(Take(), (V{"c.OnDisable"}));
  parent->SetActive(false);
  EXPECT_EQ(Take(), (V{"p.OnDisable"}));
  parent->SetActive(true);
  EXPECT_EQ(Take(), (V{"p.OnEnable"}));  // no second Awake, child still off
  child->SetActive(true);
  EXPECT_EQ(Take(), (V{"c.OnEnable"}));

  // Added at run time: awake at once, Start before its first step, after the older ones.
  Add(parent, "late");
  EXPECT_EQ(Take(), (V{"(added late)", "late.Awake", "late.OnEnable"}));
  scene->Frame(0.02);
  // late sits on the parent but runs after the child's c: steps follow the order of creation, not
  // the hierarchy.
  EXPECT_EQ(Take(), (V{"late.Start", "p.FixedUpdate", "c.FixedUpdate", "late.FixedUpdate", "p.Update", "c.Update",
                       "late.Update", "p.LateUpdate", "c.LateUpdate", "late.LateUpdate"}));

  // A disabled component sleeps but its object runs on.
  scene->FindObjectOfType<Recorder>()->SetEnabled(false);
  EXPECT_EQ(Take(), (V{"p.OnDisable"}));
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndTheDelay) {
  eng::Object* o = scene->CreateObject("o");
  Recorder* r = Add(o, "x");
  eng::Ref<eng::Object> ref(o);
  eng::Ref<Recorder> cref(r);
  scene->Frame(0.02);
  Take();

  scene->Destroy(o, 0.1f);
  Frames(3);  // 0.05 s
  EXPECT_TRUE(ref);
  // Seven frames of 1/60 s make about 0.117 s, past the delay; the first three made 0.05 s.
  Frames(4);  // past 0.1 s
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
  V calls = Take();
  // How many steps ran before is left open; what must hold is that OnDisable and then OnDestroy
  // come last.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2], "x.OnDisable");
  EXPECT_EQ(calls.back(), "x.OnDestroy");
  EXPECT_EQ(scene->Find("o"), nullptr);
}

TEST_F(Lifecycle, FramesOweFixedStepsByTheScaledClock) {
  eng::Object* o = scene->CreateObject("o");
  Add(o, "x");
  Take();
  RealSeconds(1.0);
  auto count = [](const V& v) { return std::count(v.begin(), v.end(), "x.FixedUpdate"); };
  // A fixed step is 0.02 s of scaled time: 1 s owes 50, at scale 0.4 it owes 20, at scale 0 none,
  // while Update follows the 60 frames.
  EXPECT_EQ(count(Take()), 50);
  eng::Time::SetTimeScale(0.4f);
  RealSeconds(1.0);
  EXPECT_EQ(count(Take()), 20);
  eng::Time::SetTimeScale(0);
  RealSeconds(1.0);
  V paused = Take();
  EXPECT_EQ(count(paused), 0);
  EXPECT_EQ(std::count(paused.begin(), paused.end(), "x.Update"), 60);  // frames go on
}

}  // namespace

namespace {
// A room that makes another room the first time it runs (as the camera rig makes its
// shake room): the scene must not read its list of rooms after it moved.
struct Counter : eng::SceneSystem {
  int steps = 0, frames = 0;
  void OnFixedStep() override { ++steps; }
  void OnLateFrame() override { ++frames; }
};
struct Maker : eng::SceneSystem {
  eng::Scene* scene;
  explicit Maker(eng::Scene* s) : scene(s) {}
  void OnFixedStep() override { Make(); }
  void OnLateFrame() override { Make(); }
  void Make() {
    // Counter is added last, so finding it means the whole batch is made and later calls add
    // nothing. The batch comes in the middle of a pass over the rooms, from whichever hook runs
    // first.
    if (scene->GetSystem<Counter>()) return;
    // Enough rooms that the list must grow.
    for (int i = 0; i < 16; ++i) scene->AddSystem<eng::SceneSystem>();
    scene->AddSystem<Counter>();
  }
};
}  // namespace

TEST_F(Lifecycle, ARoomAddedWhileTheRoomsRunIsCalledFromTheNextCallOn) {
  scene->AddSystem<Maker>(scene.get());
  // A frame of 1/60 s is shorter than a fixed step and may owe none; three frames, 0.05 s, give
  // the new room a call of both kinds.
  Frames(3);
  auto* counter = scene->GetSystem<Counter>();
  ASSERT_NE(counter, nullptr);
  EXPECT_GT(counter->steps, 0);
  EXPECT_GT(counter->frames, 0);
}

// A lookup that remembers a miss must forget it when a room is added, and must not take a plain
// room for a Counter.
TEST_F(Lifecycle, ARoomAskedForBeforeItIsMadeIsFoundOnceItIs) {
  EXPECT_EQ(scene->GetSystem<Counter>(), nullptr);
  EXPECT_EQ(scene->GetSystem<Counter>(), nullptr) << "asked again, with no room added";
  scene->AddSystem<eng::SceneSystem>();
  EXPECT_EQ(scene->GetSystem<Counter>(), nullptr) << "a room of another kind";
  auto* counter = scene->AddSystem<Counter>();
  EXPECT_EQ(scene->GetSystem<Counter>(), counter);
}

TEST_F(Lifecycle, ActiveInHierarchyFollowsSwitchesAndNewParentsAtOnce) {
  eng::Object* off = scene->CreateObject("off");
  eng::Object* on = scene->CreateObject("on");
  eng::Object* child = scene->CreateObject("child", on);
  eng::Object* grandchild = scene->CreateObject("grandchild", child);
  EXPECT_TRUE(grandchild->activeInHierarchy());
  off->SetActive(false);
  EXPECT_TRUE(grandchild->activeInHierarchy()) << "another branch switched off";
  child->transform.SetParent(&off->transform);
  EXPECT_FALSE(grandchild->activeInHierarchy()) << "moved under a switched-off parent";
  off->SetActive(true);
  EXPECT_TRUE(grandchild->activeInHierarchy());
  on->SetActive(false);
  child->transform.SetParent(&on->transform);
  EXPECT_FALSE(grandchild->activeInHierarchy());
  // child's own switch is on and it was off through its parent alone, so the copy, having no
  // parent, is active.
  eng::Object* copy = scene->Instantiate(child);
  EXPECT_TRUE(copy->activeInHierarchy()) << "a copy at the root";
  EXPECT_FALSE(grandchild->activeInHierarchy());
}

TEST_F(Lifecycle, FindObjectsOfTypeAnswersAtOnceAfterEveryChange) {
  auto found = [&](bool includeInactive = false) {
    std::vector<std::string> ids;
    for (Recorder* r : scene->FindObjectsOfType<Recorder>(includeInactive)) ids.push_back(r->id);
    return ids;
  };
  eng::Object* a = scene->CreateObject("a");
  eng::Object* b = scene->CreateObject("b");
  Add(a, "a1");
  EXPECT_EQ(found(), (V{"a1"}));
  Recorder* b1 = Add(b, "b1");
  EXPECT_EQ(found(), (V{"a1", "b1"})) << "a component added";
  eng::Object* child = scene->CreateObject("child", a);
  Add(child, "c1");
  EXPECT_EQ(found(), (V{"a1", "c1", "b1"})) << "depth first, in the order of the roots";
  a->SetActive(false);
  EXPECT_EQ(found(), (V{"b1"})) << "a branch switched off";
  EXPECT_EQ(found(true), (V{"a1", "c1", "b1"}));
  child->transform.SetParent(&b->transform);
  EXPECT_EQ(found(), (V{"b1", "c1"})) << "moved under an active parent";
  eng::Object* copy = scene->Instantiate(b);
  EXPECT_EQ(found().size(), 4u) << "a copy of b and its child";
  scene->Destroy(b1);
  scene->Frame(1.0 / 60);
  // b1 goes with the frame, which leaves b's child, then the copy with its own b1 and c1; a stays
  // off, so a1 is missing.
  EXPECT_EQ(found(), (V{"c1", "b1", "c1"})) << "a component destroyed";
  // No frame is needed here, unlike after Destroy.
  scene->DestroyImmediate(copy);
  EXPECT_EQ(found(), (V{"c1"})) << "an object destroyed";
  EXPECT_EQ(found(true), (V{"a1", "c1"}));
}

// The passes skip components whose type has no step of its own; one that gets its step
// from a base, hides it, or comes from a copy or from content must still be called.
class StepsFromBase : public Recorder {};
ENG_COMPONENT(StepsFromBase)
class HiddenUpdate : public eng::Component {
 public:
  // The overrides below are private, so HiddenUpdate::Update cannot be named from outside, yet a
  // virtual call through the base reaches it.
  int updates = 0, lateUpdates = 0;

 private:
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
};
ENG_COMPONENT(HiddenUpdate)
class NoSteps : public eng::Component {};
ENG_COMPONENT(NoSteps)

TEST_F(Lifecycle, EveryComponentWithAStepOfItsOwnIsCalledHoweverItWasMade) {
  // Worked out from the type alone, with no component made: none for NoSteps, and all for a class
  // that merely inherits Recorder's overrides.
  EXPECT_EQ(eng::detail::PassesOf<NoSteps>(), 0);
  EXPECT_EQ(eng::detail::PassesOf<StepsFromBase>(), eng::detail::kAllSteps);
  eng::Object* o = scene->CreateObject("o");
  gNextId = "base";
  o->AddComponent<StepsFromBase>();
  auto* hidden = o->AddComponent<HiddenUpdate>();
  o->AddComponent<NoSteps>();
  // The copy is made before a frame runs, and the third component comes from the registry by name.
  // All three ways of making one must end in exactly one Update and one LateUpdate for the single
  // frame.
  eng::Object* copy = scene->Instantiate(o);
  auto* fromContent = static_cast<HiddenUpdate*>(
      scene->CreateObject("c")->AddComponent(eng::TypeRegistry::Find("HiddenUpdate")->create()));
  scene->Frame(0.02);
  V calls = Take();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "base.FixedUpdate"), 2) << "the original and its copy";
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "base.Update"), 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "base.LateUpdate"), 2);
  for (HiddenUpdate* h : {hidden, copy->GetComponent<HiddenUpdate>(), fromContent}) {
    EXPECT_EQ(h->updates, 1);
    EXPECT_EQ(h->lateUpdates, 1);
  }
}
