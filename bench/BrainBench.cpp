// What a fight of ten creatures costs per physics step with every brain on: the player's
// creature and nine computer creatures, each with a weapon of a different family, on a
// floor with two ledges, stepped whole (brains, planners, helpers, aimers, creatures,
// weapons, projectiles and the physics world). Every creature has health enough to last
// the run, so all ten fight to the end: they take hits, bleed and stagger, but nobody dies
// and leaves the others less to do. `alive` says how many were still alive at the end.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/ai/AimHelper.h"
#include "game/ai/SpiderBrain.h"
#include "game/creature/SpiderController.h"
#include "game/creature/SpiderHealthSystem.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponManager.h"

namespace {

constexpr int kCreatures = 10;
const char* const kWeapons[] = {"weapons/RailVolver", "weapons/Uzi",   "weapons/Shotgun",     "weapons/Ak",
                                "weapons/Rocket",     "weapons/ParticleBlade", "weapons/LaserCannon",
                                "weapons/FlameGun",   "weapons/Grenade", "weapons/Sniper"};

eng::Object* Box(eng::Scene& scene, eng::Vec2 centre, eng::Vec2 size) {
  eng::Object* o = scene.CreateObject("ground");
  o->layer = eng::Layers::NameToLayer("World");
  o->transform.SetPosition(centre);
  o->AddComponent<eng::BoxCollider2D>()->SetSize(size);
  return o;
}

void BM_BrainFight(benchmark::State& state) {
  eng::Random::Seed(3);
  eng::Scene scene{"brain-bench"};
  eng::Scene::SetCurrent(&scene);
  eng::LoadPhysicsSettings(SILKBRAWL_CONTENT_DIR "/physics.json");
  eng::Assets::SetContentDir(SILKBRAWL_CONTENT_DIR);
  Box(scene, {0, -10}, {2000, 20});
  Box(scene, {-150, 90}, {120, 10});
  Box(scene, {150, 90}, {120, 10});
  std::vector<eng::Ref<sb::SpiderController>> creatures;  // empty once destroyed
  for (int i = 0; i < kCreatures; ++i) {
    float x = (i - kCreatures / 2) * 70.f;
    creatures.push_back(sb::SpiderController::Spawn(scene, sb::SpiderController::kTemplate, {x, 10}));
  }
  for (int i = 0; i < 75; ++i) scene.Frame(eng::Time::kFixedDeltaTime);  // landed and settled
  for (int i = 0; i < kCreatures; ++i) {
    sb::SpiderController* c = creatures[static_cast<size_t>(i)].get();
    if (!c || !c->weaponManager) continue;
    eng::Vec2 at = c->weaponManager->targetHold->transform.position().xy();
    eng::Object* w = scene.Instantiate(eng::Assets::LoadTemplate(kWeapons[i]), eng::Vec3(at, 0));
    c->weaponManager->EquipWeapon(w->GetComponent<sb::Weapon>());
    if (auto* health = c->health) {
      health->baseHeal = 1e9f;  // the fight goes on for as long as the benchmark runs
      health->RestoreHealth(100);
    }
    if (i == 0) {
      c->IsPlayer = true;
      if (auto* aim = c->GetComponent<sb::AimHelper>()) aim->SetAccurate(100);
      continue;
    }
    c->SetBrain(true);
    if (auto* aim = c->GetComponent<sb::AimHelper>()) aim->SetAccurate(50);
    if (auto* brain = c->GetComponentInChildren<sb::SpiderBrain>(true)) {
      brain->SetAIDifficult(50);
      brain->StartFighting();
    }
  }
  for (auto _ : state) scene.Frame(eng::Time::kFixedDeltaTime);
  int alive = 0;
  for (const auto& c : creatures)
    if (c && c->health && !c->health->dead) ++alive;
  state.counters["alive"] = alive;
  state.counters["ms_per_step"] =
      benchmark::Counter(1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  eng::Scene::SetCurrent(nullptr);
  eng::Assets::Reset();
}

}  // namespace

BENCHMARK(BM_BrainFight)->Unit(benchmark::kMillisecond)->MinTime(3);
