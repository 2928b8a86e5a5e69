// How fast a normal match runs headless (bench/MatchScene.h sets it up as
// `--headless --autoplay` plays it). Counter sim_speed_x: game seconds simulated per wall
// second. When a match ends the next one starts, so the figure covers the overview, the
// countdown and the end as well as the fight, in the share a match has them. Counter
// box2d_share: the part of that wall time spent inside Box2D's own step (b2World::Step);
// the rest is the game and our physics room around it.
#include <benchmark/benchmark.h>

#include <chrono>

#include "MatchScene.h"

namespace {

void BM_NormalMatch(benchmark::State& state) {
  bench::MatchScene m("match-bench");
  // Into the fight with both enemies in it.
  if (!m.PlayIntoFight()) {
    state.SkipWithError("the match never had two enemies");
    return;
  }
  eng::PhysicsWorld& world = eng::PhysicsWorld::Of(*m.scene);
  world.timeBox2d = true;
  world.box2dSeconds = 0;
  double gameSeconds = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    float before = eng::Time::time();
    m.Frame();
    gameSeconds += eng::Time::time() - before;
  }
  double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  state.counters["sim_speed_x"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["box2d_share"] = wallSeconds > 0 ? world.box2dSeconds / wallSeconds : 0;
}

}  // namespace

BENCHMARK(BM_NormalMatch)->Unit(benchmark::kMicrosecond)->MinTime(5);
