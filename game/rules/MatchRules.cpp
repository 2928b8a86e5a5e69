/*
 * Finds or creates the scene's rules, and picks ground layers, treating the match's empty mask as
 * no answer.
 */
#include "game/rules/MatchRules.h"

namespace sb {

MatchRules& MatchRules::Of(eng::Scene& scene) {
  if (auto* r = scene.GetSystem<MatchRules>()) return *r;
  return *scene.AddSystem<MatchRules>();
}

eng::LayerMask MatchRules::WorldLayers(eng::LayerMask fallback) const {
  if (!match) return fallback;
  eng::LayerMask layers = match->WorldLayers();
  return layers.value != 0 ? layers : fallback;
}

}  // namespace sb
