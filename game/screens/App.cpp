/*
 * Guards buttons against double clicks and lays grids out late, both on real time, so a slowed or
 * paused game clock affects neither.
 */
#include "game/screens/App.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/screens/SoundAndMusicController.h"

namespace sb {

SB_COMPONENT(App)

bool App::CanClick(const void* button) {
  const float now = eng::Time::realtimeSinceStartup();
  // Expired entries go first, so a remaining match means refusal. Accepted at 10.0, a button is
  // refused at 10.4 without restarting its wait, and accepted at 10.5.
  std::erase_if(_delayButtons, [now](const auto& d) { return now - d.second >= kDelaySeconds; });
  if (std::any_of(_delayButtons.begin(), _delayButtons.end(), [button](const auto& d) { return d.first == button; }))
    return false;
  _delayButtons.emplace_back(button, now);
  if (auto* sound = SoundAndMusicController::gInstance()) sound->PlayClick();
  return true;
}

void App::DelayRepositionGrid(eng::ui::Grid* grid, float time) { StartCoroutine(Reposition(grid, time)); }

eng::Sequence App::Reposition(eng::Ref<eng::ui::Grid> grid, float time) {
  co_await eng::WaitForSecondsRealtime{time};
  if (grid) grid->Reposition();
}

bool CanClickButton(const void* button) {
  App* app = App::gInstance();
  return !app || app->CanClick(button);
}

}  // namespace sb
