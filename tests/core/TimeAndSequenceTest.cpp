/*
 * Checks work that is spread over frames: sequences and delayed calls are started on components,
 * the scene is stepped, and the tests then read what the work left behind in fields and captured
 * locals. Nothing here waits on a wall clock; time moves only as frames are run. The last tests
 * cover a singleton's single instance, event tokens and seeded random ranges, of which only the
 * singleton needs a scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "support/TestScene.h"

namespace {

class Waiter : public eng::Component {
 public:
  // Negative means no timed wait has ended yet. Both waits write unscaled time here, so their ends
  // can be compared on one clock.
  double finishedAtReal = -1;
  int steps = 0;
  bool nestedDone = false;
  eng::Sequence WaitGame(float s) {
    co_await eng::WaitForSeconds{s};
    finishedAtReal = eng::Time::unscaledTime();
  }
  eng::Sequence WaitReal(float s) {
    co_await eng::WaitForSecondsRealtime{s};
    finishedAtReal = eng::Time::unscaledTime();
  }
  eng::Sequence Inner() {
    co_await eng::WaitForFixedUpdate{};
    steps++;
    co_await eng::WaitForFixedUpdate{};
    steps++;
  }
  eng::Sequence Outer() {
    co_await Inner();
    nestedDone = true;
  }
};
ENG_COMPONENT(Waiter)

using TimeAndSequence = sbtest::SceneTest;

TEST_F(TimeAndSequence, GameTimeWaitsStretchWithTheTimeScaleAndRealTimeWaitsDoNot) {
  eng::Time::SetTimeScale(0.4f);
  auto* game = scene->CreateObject("g")->AddComponent<Waiter>();
  auto* real = scene->CreateObject("r")->AddComponent<Waiter>();
  game->StartCoroutine(game->WaitGame(1));
  real->StartCoroutine(real->WaitReal(1));
  RealSeconds(3);
  // One game second at scale 0.4 takes 1 / 0.4 = 2.5 real seconds; the tolerance is one and a half
  // frames at 60 a second.
  EXPECT_NEAR(game->finishedAtReal, 2.5, 1.5 / 60);
  EXPECT_NEAR(real->finishedAtReal, 1.0, 1.5 / 60);
}

TEST_F(TimeAndSequence, NestedSequencesRunToTheirEndThenTheOuterGoesOn) {
  auto* w = scene->CreateObject("w")->AddComponent<Waiter>();
  w->StartCoroutine(w->Outer());
  scene->Frame(0.02);
  EXPECT_EQ(w->steps, 1);
  EXPECT_FALSE(w->nestedDone);
  // The second fixed wait ends in this frame, and Outer resumes and finishes in the same one,
  // without costing a frame more.
  scene->Frame(0.02);
  EXPECT_EQ(w->steps, 2);
  EXPECT_TRUE(w->nestedDone);
  EXPECT_EQ(w->RunningCoroutineCount(), 0);
}

TEST_F(TimeAndSequence, DeactivatingTheObjectStopsItsSequences) {
  auto* w = scene->CreateObject("w")->AddComponent<Waiter>();
  w->StartCoroutine(w->WaitGame(0.1f));
  w->gameObject()->SetActive(false);
  // Active again before any frame runs, so a sequence that was merely paused would finish in the
  // half second below and fail the test.
  w->gameObject()->SetActive(true);
  RealSeconds(0.5);
  EXPECT_LT(w->finishedAtReal, 0);
}

TEST_F(TimeAndSequence, DelayedCallsRunOnceUnlessCancelled) {
  auto* w = scene->CreateObject("w")->AddComponent<Waiter>();
  int stopImmortal = 0, removeStun = 0;
  w->Invoke("StopImmortal", 0.5f, [&] { stopImmortal++; });
  w->Invoke("RemoveStun", 0.2f, [&] { removeStun++; });
  EXPECT_TRUE(w->IsInvoking("StopImmortal"));
  // At 0.25 s the call due at 0.2 has run and the one due at 0.5 is still pending, so the cancel
  // hits a waiting call.
  RealSeconds(0.25);
  w->CancelInvoke("StopImmortal");
  EXPECT_FALSE(w->IsInvoking("StopImmortal"));
  RealSeconds(2);
  EXPECT_EQ(stopImmortal, 0);
  EXPECT_EQ(removeStun, 1);
}

TEST_F(TimeAndSequence, WorkAddedAfterAllWasDoneAndWorkCarriedIntoANewSceneStillRuns) {
  auto* w = scene->CreateObject("w")->AddComponent<Waiter>();
  int calls = 0;
  w->Invoke("first", 0.1f, [&] { calls++; });
  RealSeconds(0.5);
  ASSERT_EQ(calls, 1);
  // Nothing left to do, then more work: from a plain call and from another's delayed call.
  w->Invoke("second", 0.1f, [&] { calls++; });
  auto* other = scene->CreateObject("other")->AddComponent<Waiter>();
  other->Invoke("start", 0.1f, [&] { w->StartCoroutine(w->Outer()); });
  RealSeconds(0.5);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(w->nestedDone);

  w->StartCoroutine(w->WaitGame(0.3f));
  w->Invoke("third", 0.3f, [&] { calls++; });
  // The mark has to be set before AdoptPersistent, and both waits are still unfinished when the
  // object changes scene.
  scene->DontDestroyOnLoad(w->gameObject());
  auto next = std::make_unique<eng::Scene>("Next");
  next->AdoptPersistent(*scene);
  for (int i = 0; i < 60; ++i) next->Frame(1.0 / 60.0);
  EXPECT_EQ(calls, 3) << "the delayed call went along with its object";
  // Outer never writes this field, so a positive value can only come from the wait begun in the
  // old scene.
  EXPECT_GT(w->finishedAtReal, 0) << "and so did the sequence";
}

TEST_F(TimeAndSequence, WorkGivenDuringAPassRunsInItOnlyForComponentsMadeLater) {
  std::vector<Waiter*> w;
  for (const char* name : {"a", "b", "c", "d", "e", "f"})
    w.push_back(scene->CreateObject(name)->AddComponent<Waiter>());
  std::string ran;
  // b, in the middle, hands work to one made before it and one made after it; d ends e at
  // once, whose own work then never runs, and f, after it, must still get its turn.
  w[1]->Invoke("hand out", 0, [&] {
    // The turn of a has passed when b runs, so even a zero delay waits for the next pass, while c
    // is still to come in this one. That gives "cf" first and "cfa" a frame later.
    w[0]->Invoke("a", 0, [&] { ran += "a"; });
    w[2]->Invoke("c", 0, [&] { ran += "c"; });
  });
  w[3]->Invoke("end e", 0, [&] { scene->DestroyImmediate(w[4]->gameObject()); });
  w[4]->Invoke("e", 0, [&] { ran += "e"; });
  w[5]->Invoke("f", 0, [&] { ran += "f"; });
  Frames(1);
  EXPECT_EQ(ran, "cf");
  Frames(1);
  EXPECT_EQ(ran, "cfa");
  // All done; work handed out afresh from outside every pass runs in the next.
  w[5]->Invoke("again", 0, [&] { ran += "!"; });
  Frames(1);
  EXPECT_EQ(ran, "cfa!");
}

class Manager : public eng::Singleton<Manager> {
 public:
  int loads = 0;
  void LoadOnceTime() override { loads++; }
};
ENG_COMPONENT(Manager)

TEST_F(TimeAndSequence, ASecondSingletonDestroysItself) {
  auto* first = scene->CreateObject("first")->AddComponent<Manager>();
  eng::Object* second = scene->CreateObject("second");
  second->AddComponent<Manager>();
  EXPECT_EQ(Manager::gInstance(), first);
  EXPECT_EQ(first->loads, 1);
  // gInstance names the first one even before this frame; the second's object is gone only after
  // it.
  scene->Frame(1.0 / 60);
  EXPECT_EQ(scene->Find("second"), nullptr);
  EXPECT_EQ(Manager::gInstance(), first);
  scene->Destroy(first->gameObject());
  scene->Frame(1.0 / 60);
  EXPECT_EQ(Manager::gInstance(), nullptr);
}

TEST(Event, SubscriptionsEndWithTheirToken) {
  eng::Event<int> e;
  int sum = 0;
  {
    // The subscription lasts as long as this token, so the 5 sent after the block is not added and
    // the sum stays 2.
    auto token = e.Subscribe([&](int v) { sum += v; });
    e.Invoke(2);
  }
  e.Invoke(5);
  EXPECT_EQ(sum, 2);
}

TEST(Random, FloatsCoverClosedIntervalsAndIntegersHalfOpenRanges) {
  eng::Random::Seed(42);
  bool sawMax = false;
  for (int i = 0; i < 20000; ++i) {
    int v = eng::Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    float f = eng::Random::Range(1.f, 2.f);
    ASSERT_GE(f, 1.f);
    ASSERT_LE(f, 2.f);
    // Bounds alone would also hold for a range that stops short; seeing 2 shows that the last
    // integer below the upper bound is reached.
    sawMax |= v == 2;
  }
  EXPECT_TRUE(sawMax);
  // An empty integer range gives its lower bound.
  EXPECT_EQ(eng::Random::Range(5, 5), 5);
  eng::Random::Seed(7);
  float a = eng::Random::Value();
  eng::Random::Seed(7);
  EXPECT_EQ(a, eng::Random::Value());
}

}  // namespace
