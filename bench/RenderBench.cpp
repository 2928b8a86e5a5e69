// A busy frame drawn with SDL's software renderer into an offscreen 1280 x 720 surface:
// 2,000 tinted sprites in mixed draw orders and 5,000 additive particles. Needs no
// display. Reports `frame_ms`, the time from clearing to the drawn picture. Beside it, a
// physics step of 5,000 particles raining on a ground they collide with (`step_ms`).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Art.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace eng;

constexpr int kSprites = 2000;
constexpr int kParticles = 5000;

void BuildBusyScene(Scene& s) {
  Object* cam = s.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform.SetPosition(Vec3(0, 0, -90));  // the match camera's distance: ~185 x 104 units
  cam->AddComponent<Camera>();

  const char* art[] = {"crate", "creature_body", "bar"};
  for (int i = 0; i < kSprites; ++i) {
    Object* o = s.CreateObject("sprite");
    o->transform.SetPosition(Vec2(Random::Range(-90.f, 90.f), Random::Range(-50.f, 50.f)));
    o->transform.SetRotation(Random::Range(0.f, 360.f));
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = art[i % 3];
    r->size = {4, 4};
    r->color = {Random::Range(0.3f, 1.f), Random::Range(0.3f, 1.f), Random::Range(0.3f, 1.f), 1};
    r->sortingOrder = i % 7;  // interleaves the three textures, as a real scene does
  }

  Object* fx = s.CreateObject("sparks");
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->Stop();
  ps->main.maxParticles = kParticles;
  ps->main.startLifetime = 1e6f;
  ps->main.startSpeed = 0;
  ps->main.startSize = {1, 2};
  ps->main.startColor = {1, 0.7f, 0.3f, 0.8f};
  ps->main.simulationSpace = ParticleSpace::World;
  ps->shape.shapeType = ParticleShapeType::Box;
  ps->shape.scale = {180, 100, 1};
  ps->renderer.sprite = "spark";
  ps->renderer.blend = BlendMode::Additive;
  ps->sortingLayer = "Effects";
  ps->Emit(kParticles);
}

void BM_SoftwareFrame(benchmark::State& state) {
  Art::SetContentRoot(SILKBRAWL_CONTENT_DIR);
  Random::Seed(1);
  auto renderer = SdlRenderer::CreateOffscreen(1280, 720);
  if (!renderer) {
    state.SkipWithError("no software renderer");
    return;
  }
  Scene scene("render-bench");
  Scene::SetCurrent(&scene);
  BuildBusyScene(scene);
  RenderSystem& rs = RenderSystem::Of(scene);
  rs.Draw(*renderer);  // rasterizes the SVGs once, as the first frame of a match does
  renderer->Present();

  double totalMs = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    rs.Draw(*renderer);
    renderer->Present();  // the software renderer draws the queued batches here
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["frame_ms"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
  state.counters["backend_calls"] = rs.lastBackendCalls();
  Scene::SetCurrent(nullptr);
}
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CollidingParticlesStep(benchmark::State& state) {
  Random::Seed(2);
  Scene scene("particle-bench");
  Scene::SetCurrent(&scene);
  PhysicsWorld::Of(scene);
  Object* ground = scene.CreateObject("ground");
  ground->AddComponent<PolygonCollider2D>()->SetPoints(
      {{-100, -60}, {100, -60}, {100, -30}, {50, -20}, {0, -35}, {-50, -22}, {-100, -30}});
  for (int i = 0; i < 20; ++i) {  // crates standing about, so rays have company
    Object* o = scene.CreateObject("crate");
    o->transform.SetPosition(Vec2(-90.f + i * 9, -10));
    o->AddComponent<BoxCollider2D>()->SetSize({4, 4});
  }
  auto* ps = scene.CreateObject("rain")->AddComponent<ParticleSystem>();
  ps->Stop();
  ps->main.maxParticles = kParticles;
  ps->main.startLifetime = 1e6f;
  ps->main.startSpeed = {0, 20};
  ps->main.gravityModifier = 1;
  ps->main.simulationSpace = ParticleSpace::World;
  ps->shape.shapeType = ParticleShapeType::Box;
  ps->shape.position = {0, 10, 0};
  ps->shape.scale = {190, 60, 1};
  ps->shape.randomizeDirection = 1;
  ps->collision.enabled = true;
  ps->collision.bounce = 0.3f;
  ps->Emit(kParticles);
  for (int i = 0; i < 50; ++i) ps->Simulate(Time::kFixedDeltaTime);  // a second in: some fall, some lie

  double totalMs = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    ps->Simulate(Time::kFixedDeltaTime);
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["step_ms"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
  state.counters["particles"] = ps->particleCount();
  Scene::SetCurrent(nullptr);
}
BENCHMARK(BM_CollidingParticlesStep)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
