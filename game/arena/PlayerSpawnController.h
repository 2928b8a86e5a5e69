#pragma once
// Where the player's creature may appear: each child is a spawn point.
#include "engine/core/Object.h"

namespace sb {

class PlayerSpawnController : public eng::Behaviour {
 public:
  void Start() override;
  // A child's position drawn uniformly; the controller's own without children.
  eng::Vec3 GetRandomSpawnPosition() const;
};

// Spawn point markers are drawn on the template for its author, never in play.
void HideSpawnMarkers(eng::Object& controller);

}  // namespace sb
