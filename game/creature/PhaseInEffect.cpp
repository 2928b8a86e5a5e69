/*
 * Each physics step moves the sprite's alpha linearly, up while phasing in and down while
 * dissolving. Starting either fade ends the other, and the fade clears its own flag on arrival.
 */
#include "game/creature/PhaseInEffect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/shared/Singleton.h"

namespace sb {

void PhaseInEffect::Awake() { _renderer = GetComponent<eng::SpriteRenderer>(); }

void PhaseInEffect::Start() {
  if (skipPhaseIn) return;
  SetAlpha(0);
  StartPhasingIn(_phaseInSpeed);
}

void PhaseInEffect::SetAlpha(float a) {
  if (_renderer) _renderer->color.a = eng::Mathf::Clamp01(a);
}

void PhaseInEffect::FixedUpdate() {
  if (!_renderer) return;
  float dt = eng::Time::fixedDeltaTime();
  float a = _renderer->color.a;
  if (_isPhasingIn) {
    a += dt * _phaseInSpeed;
    // Steps seldom land exactly on 1, so anything within 0.05 of it counts as arrived: 0.96
    // becomes 1.
    if (std::fabs(a - 1) < 0.05f) {
      a = 1;
      _isPhasingIn = false;
    }
  }
  if (_isDissolving) {
    a -= dt * _dissolveSpeed;
    if (std::fabs(a) < 0.05f) {
      a = 0;
      _isDissolving = false;
    }
  }
  SetAlpha(a);
}

void PhaseInEffect::Enable() {
  if (_renderer) _renderer->SetEnabled(true);
}
void PhaseInEffect::Disable() {
  if (_renderer) _renderer->SetEnabled(false);
}

void PhaseInEffect::StartPhasingIn(float speed) {
  _phaseInSpeed = speed;
  _isDissolving = false;
  _isPhasingIn = true;
}

void PhaseInEffect::StartDissolve(float speed) {
  // A repeated call leaves the running dissolve at its first speed.
  if (_isDissolving) return;
  _dissolveSpeed = speed;
  _isPhasingIn = false;
  _isDissolving = true;
}

SB_COMPONENT(PhaseInEffect)

}  // namespace sb
