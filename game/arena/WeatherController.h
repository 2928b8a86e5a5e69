#pragma once
// One random weather per arena (rain, snow, drifting dust...), off between matches.
#include <vector>

#include "game/shared/Singleton.h"

namespace sb {

class WeatherController : public Singleton<WeatherController> {
 public:
  std::vector<eng::Ref<eng::Object>> weathers;

  void Fields(eng::FieldVisitor& v) override {
    Singleton<WeatherController>::Fields(v);
    v("weathers", weathers);
  }
  void Awake() override { DisableWeather(); }

  // Switches one weather, drawn uniformly, on and every other off.
  void RandomWeather();
  void DisableWeather();
  // The weather on now, or -1.
  int Current() const;
};

}  // namespace sb
