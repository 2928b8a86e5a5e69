#pragma once
// The game's clock rate: paused, slowed for the dramatic moments of a match, or normal;
// and the world's gravity, which a zero-gravity arena switches off while it lasts.
// Graphics and the sound settings join here with the settings screen.
#include "engine/core/Math.h"
#include "game/rules/MatchRules.h"
#include "game/shared/Singleton.h"

namespace sb {

class GameSettings : public Singleton<GameSettings>, public IGameSettings {
 public:
  static constexpr float kSlowTimeScale = 0.4f;
  float _defaultTimeScale = 1;

  void Fields(eng::FieldVisitor& v) override {
    Singleton<GameSettings>::Fields(v);
    v("_defaultTimeScale", _defaultTimeScale);
  }
  void Awake() override;
  void OnDestroy() override;

  bool GamePaused() const { return _gamePaused; }
  void SetGamePaused(bool paused);
  void PauseGame() { SetGamePaused(true); }
  void UnpauseGame() { SetGamePaused(false); }
  // Slow motion; the paused flag stays as it is.
  void SlowTime();

  // Zero gravity when active, else the gravity the world had when the settings were set up.
  void SetZeroGravity(bool active) override;
  bool IsZeroGravity() const override { return _zeroGravity; }
  eng::Vec2 DefaultGravity() const { return _defaultGravity; }

 private:
  bool _gamePaused = false;
  bool _zeroGravity = false;
  eng::Vec2 _defaultGravity;
};

}  // namespace sb
