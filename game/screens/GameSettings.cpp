#include "game/screens/GameSettings.h"

#include "engine/core/Time.h"

namespace sb {

SB_COMPONENT(GameSettings)

void GameSettings::SetGamePaused(bool paused) {
  _gamePaused = paused;
  eng::Time::SetTimeScale(paused ? 0.f : _defaultTimeScale);
}

void GameSettings::SlowTime() { eng::Time::SetTimeScale(kSlowTimeScale); }

}  // namespace sb
