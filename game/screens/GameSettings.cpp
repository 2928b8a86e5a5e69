#include "game/screens/GameSettings.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace sb {

SB_COMPONENT(GameSettings)

void GameSettings::Awake() {
  _defaultGravity = eng::PhysicsWorld::Of(*scene()).gravity();
  MatchRules::Of(*scene()).settings = this;
}

void GameSettings::OnDestroy() {
  if (MatchRules* rules = scene()->GetSystem<MatchRules>(); rules && rules->settings == this) rules->settings = nullptr;
}

void GameSettings::SetGamePaused(bool paused) {
  _gamePaused = paused;
  eng::Time::SetTimeScale(paused ? 0.f : _defaultTimeScale);
}

void GameSettings::SlowTime() { eng::Time::SetTimeScale(kSlowTimeScale); }

void GameSettings::SetZeroGravity(bool active) {
  _zeroGravity = active;
  eng::PhysicsWorld::Of(*scene()).SetGravity(active ? eng::Vec2{} : _defaultGravity);
}

}  // namespace sb
