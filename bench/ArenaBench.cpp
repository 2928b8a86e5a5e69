// Moving grounds rebuild their way points every frame: what one rebuild costs for an
// outline of a given length, and what a frame of a whole arena's moving grounds costs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/arena/DynamicBoxGround.h"
#include "game/arena/DynamicPolygonGround.h"
#include "game/arena/WorldGround.h"

namespace {

using eng::Vec2;

// A wobbly ring of n points about 2 pi r long.
std::vector<Vec2> Ring(int n, float radius) {
  std::vector<Vec2> out;
  for (int i = 0; i < n; ++i) {
    float a = 6.2831853f * i / n;
    float r = radius * (1 + 0.1f * std::sin(5 * a));
    out.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return out;
}

void BM_BuildPath(benchmark::State& state) {
  auto outline = Ring(static_cast<int>(state.range(0)), 60);
  for (auto _ : state) benchmark::DoNotOptimize(sb::WorldGround::BuildPath(outline));
  state.SetLabel("outline of " + std::to_string(state.range(0)) + " points");
}
BENCHMARK(BM_BuildPath)->Arg(8)->Arg(40)->Arg(120);

// Ten polygon and ten box grounds, the most an arena carries, rebuilt in one frame.
void BM_MovingGroundsFrame(benchmark::State& state) {
  eng::Scene scene("bench");
  eng::Scene::SetCurrent(&scene);
  for (int i = 0; i < 10; ++i) {
    eng::Object* o = scene.CreateObject("poly");
    o->transform.SetPosition(Vec2(i * 150.f, 0));
    o->AddComponent<eng::PolygonCollider2D>()->SetPoints(Ring(12, 60));
    o->AddComponent<sb::DynamicPolygonGround>();
    eng::Object* b = scene.CreateObject("box");
    b->transform.SetPosition(Vec2(i * 150.f, 200));
    b->AddComponent<eng::BoxCollider2D>()->SetSize({30, 30});
    b->AddComponent<sb::DynamicBoxGround>();
  }
  for (auto _ : state) scene.Frame(1.0 / 60.0);
  eng::Scene::SetCurrent(nullptr);
}
BENCHMARK(BM_MovingGroundsFrame);

}  // namespace
