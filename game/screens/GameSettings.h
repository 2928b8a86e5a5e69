#pragma once
// The game's clock rate: paused, slowed for the dramatic moments of a match, or normal.
// Graphics, gravity and the sound settings join here with the settings screen.
#include "game/shared/Singleton.h"

namespace sb {

class GameSettings : public Singleton<GameSettings> {
 public:
  static constexpr float kSlowTimeScale = 0.4f;
  float _defaultTimeScale = 1;

  void Fields(eng::FieldVisitor& v) override {
    Singleton<GameSettings>::Fields(v);
    v("_defaultTimeScale", _defaultTimeScale);
  }

  bool GamePaused() const { return _gamePaused; }
  void SetGamePaused(bool paused);
  void PauseGame() { SetGamePaused(true); }
  void UnpauseGame() { SetGamePaused(false); }
  // Slow motion; the paused flag stays as it is.
  void SlowTime();

 private:
  bool _gamePaused = false;
};

}  // namespace sb
