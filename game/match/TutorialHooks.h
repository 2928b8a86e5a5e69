#pragma once
// Where the match controller's start-up meets the scene's tutorial, which lives in the
// special modes above the match: whether it has been played, and how to start it. The
// tutorial fills these in when it is made; a scene without one leaves them empty and
// every start goes straight to the daily reward. One table per scene.
#include <functional>

#include "engine/core/Scene.h"

namespace sb {

class TutorialHooks : public eng::SceneSystem {
 public:
  static TutorialHooks& Of(eng::Scene& scene);

  std::function<bool()> isPlayTutorial;
  // Starts the lesson; `onCompleteTutorial` runs once the player has left it for the menu.
  std::function<void(std::function<void()> onCompleteTutorial)> startTutorial;

  // There is a tutorial in the scene and it has not been played.
  bool Pending() const { return startTutorial && isPlayTutorial && !isPlayTutorial(); }
  void Reset() {
    isPlayTutorial = nullptr;
    startTutorial = nullptr;
  }
};

}  // namespace sb
