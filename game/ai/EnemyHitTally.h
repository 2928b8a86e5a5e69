#pragma once
// How often computer creatures hit another creature, by the weapon family the hit came
// from: the measure of whether they use every weapon of the catalogue to some effect.
// It listens to one scene's combat feed while it lives.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace sb {

class Weapon;

class EnemyHitTally {
 public:
  explicit EnemyHitTally(eng::Scene& scene);

  // Lists the families of these templates with no hits yet, so that a family never
  // used shows as a zero rather than not at all.
  void AddFamilies(const std::vector<Weapon*>& templates);
  // Family (the weapon's component class) to hits; "unknown" for a dealer that did
  // not say.
  const std::map<std::string, int>& hits() const { return hits_; }

 private:
  std::map<std::string, int> hits_;
  eng::Subscription link_;
};

}  // namespace sb
