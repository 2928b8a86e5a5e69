#pragma once
// The per-button click guard every shop, pass, reward, tab and loadout button asks
// first, and grids laid out again after their lists were filled. A scene singleton.
#include <utility>
#include <vector>

#include "engine/ui/Grid.h"
#include "game/shared/Singleton.h"

namespace sb {

class App : public Singleton<App> {
 public:
  static constexpr float kDelaySeconds = 0.5f;  // real time

  // True, and the click sounds, unless the same button was accepted less than 0.5 s of
  // real time ago. Each button is guarded on its own.
  bool CanClick(const void* button);
  // Lays the grid out again after `time` seconds of real time.
  void DelayRepositionGrid(eng::ui::Grid* grid, float time);

 private:
  eng::Sequence Reposition(eng::Ref<eng::ui::Grid> grid, float time);
  // The buttons accepted lately, with when.
  std::vector<std::pair<const void*, float>> _delayButtons;
};

// The scene's guard, or a pass when the scene has none (a screen tested on its own).
bool CanClickButton(const void* button);

}  // namespace sb
