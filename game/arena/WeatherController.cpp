/*
 * Switches on one randomly picked weather and the others off. The pick is not stored: Current
 * reads it back from the active flags.
 */
#include "game/arena/WeatherController.h"

#include "engine/core/Random.h"

namespace sb {

SB_COMPONENT(WeatherController)

void WeatherController::RandomWeather() {
  if (weathers.empty()) return;
  int pick = eng::Random::Range(0, static_cast<int>(weathers.size()));
  // An empty slot can be picked as well, which leaves no weather active.
  for (size_t i = 0; i < weathers.size(); ++i)
    if (weathers[i]) weathers[i]->SetActive(static_cast<int>(i) == pick);
}

void WeatherController::DisableWeather() {
  for (auto& w : weathers)
    if (w) w->SetActive(false);
}

int WeatherController::Current() const {
  for (size_t i = 0; i < weathers.size(); ++i)
    if (weathers[i] && weathers[i]->activeSelf()) return static_cast<int>(i);
  return -1;
}

}  // namespace sb
