#include "game/ai/AiSense.h"

#include "engine/core/Scene.h"
#include "game/creature/SpiderController.h"
#include "game/match/GameController.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponSpawnedManager.h"

namespace sb::AiSense {

namespace {
eng::Scene* SceneOf(const SpiderController& c) { return c.scene(); }
}  // namespace

SpiderController* PlayerCreature(const SpiderController& asker) {
  if (GameController* gc = GameController::gInstance()) {
    if (gc->player) return gc->player.get();
  }
  eng::Scene* scene = SceneOf(asker);
  if (!scene) return nullptr;
  // Every brain, helper and aimer asks every step: the scene is walked only when the
  // creature found last is no longer a living player of the asker's scene.
  static eng::Ref<SpiderController> last;
  if (SpiderController* c = last.get(); c && c->scene() == scene && c->IsPlayer && !c->IsDead()) return c;
  for (SpiderController* c : scene->FindObjectsOfType<SpiderController>())
    if (c->IsPlayer && !c->IsDead()) {
      last = c;
      return c;
    }
  last = nullptr;
  return nullptr;
}

SpiderController* NearestEnemy(const SpiderController& self) {
  if (!self.IsPlayer) {
    SpiderController* p = PlayerCreature(self);
    return p == &self ? nullptr : p;
  }
  eng::Scene* scene = SceneOf(self);
  if (!scene) return nullptr;
  SpiderController* best = nullptr;
  float bestDistance = 0;
  eng::Vec2 at = self.GetPosition();
  for (SpiderController* c : scene->FindObjectsOfType<SpiderController>()) {
    if (c == &self || c->IsPlayer || c->IsDead()) continue;
    float d = c->GetDistanceTo(at);
    if (!best || d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

bool IsFree(const Weapon& w) { return !w.equipped && w.CanPickUp && !w.isDissolving() && w.CurrentAmmo() > 0; }

Weapon* NearestFreeWeapon(const SpiderController& self) {
  std::vector<Weapon*> candidates;
  if (WeaponSpawnedManager* m = WeaponSpawnedManager::gInstance())
    candidates = m->GetCanPickupWeaponList();
  else if (eng::Scene* scene = SceneOf(self))
    candidates = scene->FindObjectsOfType<Weapon>();
  Weapon* best = nullptr;
  float bestDistance = 0;
  eng::Vec2 at = self.GetPosition();
  for (Weapon* w : candidates) {
    if (!w || !IsFree(*w)) continue;
    float d = (w->GetPosition() - at).Length();
    if (!best || d < bestDistance) {
      best = w;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace sb::AiSense
