// What one creature costs per physics step: ten creatures from the shipped template on
// a long floor, standing or walking, each whole fixed step (their components, the
// animation of their target bones and the physics world) divided by ten.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/creature/SpiderController.h"

namespace {

constexpr int kCreatures = 10;

void CreatureSteps(benchmark::State& state, bool walking) {
  eng::Scene scene{"creature-bench"};
  eng::Scene::SetCurrent(&scene);
  eng::LoadPhysicsSettings(SILKBRAWL_CONTENT_DIR "/physics.json");
  eng::Assets::SetContentDir(SILKBRAWL_CONTENT_DIR);
  eng::Object* ground = scene.CreateObject("ground");
  ground->layer = eng::Layers::NameToLayer("World");
  ground->transform.SetPosition(eng::Vec2(0, -10));
  ground->AddComponent<eng::BoxCollider2D>()->SetSize({40000, 20});
  std::vector<sb::SpiderController*> creatures;
  for (int i = 0; i < kCreatures; ++i)
    creatures.push_back(sb::SpiderController::Spawn(scene, sb::SpiderController::kTemplate, {i * 80.f, 10}));
  for (int i = 0; i < 75; ++i) scene.Frame(eng::Time::kFixedDeltaTime);  // landed and settled
  for (auto* c : creatures)
    if (c && walking) c->OnMove({1, 0});
  for (auto _ : state) scene.Frame(eng::Time::kFixedDeltaTime);
  // Time over (steps x creatures x 1e-6): microseconds per creature and step.
  state.counters["us_per_creature_step"] =
      benchmark::Counter(kCreatures * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  eng::Scene::SetCurrent(nullptr);
  eng::Assets::Reset();
}

void BM_CreatureStanding(benchmark::State& state) { CreatureSteps(state, false); }
void BM_CreatureWalking(benchmark::State& state) { CreatureSteps(state, true); }

}  // namespace

BENCHMARK(BM_CreatureStanding)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreatureWalking)->Unit(benchmark::kMicrosecond);
