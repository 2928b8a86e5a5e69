/*
 * Hides the markers at start and hands out the world position of a randomly drawn child.
 */
#include "game/arena/PlayerSpawnController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(PlayerSpawnController)

void HideSpawnMarkers(eng::Object& controller) {
  // Only the renderers are switched off; the child objects must stay, as their positions are the
  // spawn points.
  for (eng::Transform* child : controller.transform.children())
    for (auto* r : child->object()->GetComponentsInChildren<eng::SpriteRenderer>(true)) r->SetEnabled(false);
}

void PlayerSpawnController::Start() { HideSpawnMarkers(*gameObject()); }

eng::Vec3 PlayerSpawnController::GetRandomSpawnPosition() const {
  int n = transform()->childCount();
  // Without children there is no valid index to draw for GetChild.
  if (n == 0) {
    eng::Log::Warning("PlayerSpawnController: no spawn point, using the controller's own position");
    return transform()->position();
  }
  return transform()->GetChild(eng::Random::Range(0, n))->position();
}

}  // namespace sb
