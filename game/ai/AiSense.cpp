#include "game/ai/AiSense.h"

#include "engine/core/Scene.h"
#include "game/ai/SpiderMoveHelper.h"
#include "game/arena/ArenaHazards.h"
#include "game/arena/EnemySpawnManager.h"
#include "game/arena/InGameItem.h"
#include "game/creature/SpiderController.h"
#include "game/rules/MatchRules.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponSpawnedManager.h"

namespace sb::AiSense {

namespace {
eng::Scene* SceneOf(const SpiderController& c) { return c.scene(); }

// The scene's player creature as last found, outside a match.
struct PlayerFound : eng::SceneSystem {
  eng::Ref<SpiderController> last;
  static PlayerFound& Of(eng::Scene& scene) {
    if (auto* f = scene.GetSystem<PlayerFound>()) return *f;
    return *scene.AddSystem<PlayerFound>();
  }
};
}  // namespace

SpiderController* PlayerCreature(const SpiderController& asker) {
  eng::Scene* scene = SceneOf(asker);
  if (!scene) return nullptr;
  // A staged fight names its own player's creature, even while the match has one.
  if (const IStagedFight* staged = MatchRules::Of(*scene).PlayingStagedFight()) return staged->StagedPlayer();
  if (SpiderController* player = MatchRules::Of(*scene).Player()) return player;
  // Every brain, helper and aimer asks every step: the scene is walked only when the
  // creature found last is no longer a living player.
  eng::Ref<SpiderController>& last = PlayerFound::Of(*scene).last;
  if (SpiderController* c = last.get(); c && c->IsPlayer && !c->IsDead()) return c;
  for (SpiderController* c : scene->FindObjectsOfType<SpiderController>())
    if (c->IsPlayer && !c->IsDead()) {
      last = c;
      return c;
    }
  last = nullptr;
  return nullptr;
}

std::vector<SpiderController*> ComputerCreatures(const SpiderController& asker) {
  std::vector<SpiderController*> out;
  if (eng::Scene* scene = SceneOf(asker))
    if (const IStagedFight* staged = MatchRules::Of(*scene).PlayingStagedFight()) {
      for (SpiderController* c : staged->StagedCreatures())
        if (c != &asker && !c->IsPlayer && !c->IsDead()) out.push_back(c);
      return out;
    }
  // The aimer asks every step: the match's own list is far cheaper than a sweep of the
  // whole scene, which stays for places without one (a scenario, a bench).
  if (EnemySpawnManager* m = EnemySpawnManager::gInstance()) {
    for (eng::Object* o : m->GetAliveEnemyList())
      if (auto* c = o->GetComponent<SpiderController>(); c && c != &asker && !c->IsPlayer) out.push_back(c);
    if (!out.empty()) return out;
  }
  eng::Scene* scene = SceneOf(asker);
  if (!scene) return out;
  for (SpiderController* c : scene->FindObjectsOfType<SpiderController>())
    if (c != &asker && !c->IsPlayer && !c->IsDead()) out.push_back(c);
  return out;
}

SpiderController* NearestEnemy(const SpiderController& self) {
  if (!self.IsPlayer) {
    SpiderController* p = PlayerCreature(self);
    return p == &self ? nullptr : p;
  }
  SpiderController* best = nullptr;
  float bestDistance = 0;
  eng::Vec2 at = self.GetPosition();
  for (SpiderController* c : ComputerCreatures(self)) {
    float d = c->GetDistanceTo(at);
    if (!best || d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

bool IsFree(const Weapon& w) { return !w.equipped && w.CanPickUp && !w.isDissolving() && w.CurrentAmmo() > 0; }

bool InHazard(const SpiderController& asker, eng::Vec2 point) {
  eng::Scene* scene = SceneOf(asker);
  const ArenaHazards* hazards = scene ? scene->GetSystem<ArenaHazards>() : nullptr;
  return hazards && hazards->Threatens(point, SpiderMoveHelper::kHazardMargin);
}

InGameItem* NearestItem(const SpiderController& self, float within) {
  eng::Scene* scene = SceneOf(self);
  if (!scene || !self.canTakeItem) return nullptr;
  InGameItem* best = nullptr;
  float bestDistance = within;
  const eng::Vec2 at = self.GetPosition();
  for (InGameItem* item : scene->FindObjectsOfType<InGameItem>()) {
    // One still fading in is not taken by a touch: it is gone for when it can be.
    if (!item->_canTake || item->taken()) continue;
    const eng::Vec2 q = item->transform()->position().xy();
    float d = (q - at).Length();
    if (d <= bestDistance && !InHazard(self, q)) {
      best = item;
      bestDistance = d;
    }
  }
  return best;
}

Weapon* NearestFreeWeapon(const SpiderController& self, const Weapon* skip) {
  std::vector<Weapon*> candidates;
  if (WeaponSpawnedManager* m = WeaponSpawnedManager::gInstance())
    candidates = m->GetCanPickupWeaponList();
  else if (eng::Scene* scene = SceneOf(self))
    candidates = scene->FindObjectsOfType<Weapon>();
  Weapon* best = nullptr;
  float bestDistance = 0;
  eng::Vec2 at = self.GetPosition();
  for (Weapon* w : candidates) {
    if (!w || w == skip || !IsFree(*w) || InHazard(self, w->GetPosition())) continue;
    float d = (w->GetPosition() - at).Length();
    if (!best || d < bestDistance) {
      best = w;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace sb::AiSense
