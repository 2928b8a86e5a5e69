/*
 * Finds the scene's one hook table, adding an empty one on the first request.
 */
#include "game/match/TutorialHooks.h"

namespace sb {

TutorialHooks& TutorialHooks::Of(eng::Scene& scene) {
  if (auto* h = scene.GetSystem<TutorialHooks>()) return *h;
  return *scene.AddSystem<TutorialHooks>();
}

}  // namespace sb
