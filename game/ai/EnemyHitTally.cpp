/*
 * Counts hits by computer creatures on others, per weapon family, from the scene's combat feed;
 * hits by players, on oneself or without an attacker or victim are dropped.
 */
#include "game/ai/EnemyHitTally.h"

#include "game/creature/SpiderController.h"
#include "game/rules/CombatFeed.h"
#include "game/weapons/Weapon.h"

namespace sb {

EnemyHitTally::EnemyHitTally(eng::Scene& scene) {
  link_ = CombatFeed::Of(scene).OnCreatureHit.Subscribe([this](const CreatureHit& hit) {
    SpiderController* by = hit.attacker;
    if (!by || by->IsPlayer || !hit.victim || hit.victim == by) return;
    ++hits_[hit.family.empty() ? std::string("unknown") : std::string(hit.family)];
  });
}

void EnemyHitTally::AddFamilies(const std::vector<Weapon*>& templates) {
  // try_emplace leaves a count already there untouched.
  for (const Weapon* w : templates)
    if (w) hits_.try_emplace(w->TypeName(), 0);
}

}  // namespace sb
