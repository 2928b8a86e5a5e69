/*
 * Counts the live components per scene and switches gravity only when the count leaves zero or
 * returns to it. The count sits in a scene system made on first use, so scenes don't affect each
 * other.
 */
#include "game/arena/ZeroGravity.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/rules/MatchRules.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(ZeroGravity)

namespace {
struct LiveZeroGravity : eng::SceneSystem {
  int count = 0;
  bool warned = false;
  static LiveZeroGravity& Of(eng::Scene& scene) {
    if (auto* l = scene.GetSystem<LiveZeroGravity>()) return *l;
    return *scene.AddSystem<LiveZeroGravity>();
  }
};

void Switch(eng::Scene& scene, bool zero) {
  if (IGameSettings* settings = MatchRules::Of(scene).settings) {
    settings->SetZeroGravity(zero);
    return;
  }
  // Gravity given back with nothing to give it back to is no loss (a scene going down).
  LiveZeroGravity& live = LiveZeroGravity::Of(scene);
  if (!zero || live.warned) return;
  live.warned = true;
  eng::Log::Warning("ZeroGravity: the scene has no game settings to switch gravity with; it stays as it is");
}
}  // namespace

int ZeroGravity::LiveIn(eng::Scene& scene) { return LiveZeroGravity::Of(scene).count; }

void ZeroGravity::Awake() {
  counted_ = true;
  // The settings are asked just at the step from 0 to 1, so they must be in place before the first
  // of these wakes.
  if (++LiveZeroGravity::Of(*scene()).count == 1) Switch(*scene(), true);
}

void ZeroGravity::OnDestroy() {
  // Destroyed without having woken, it never raised the count and must not lower it.
  if (!counted_) return;
  counted_ = false;
  if (--LiveZeroGravity::Of(*scene()).count == 0) Switch(*scene(), false);
}

}  // namespace sb
