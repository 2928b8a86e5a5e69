#pragma once
// Fades a sprite in when its creature appears and out when it goes.
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace sb {

class PhaseInEffect : public eng::Behaviour {
 public:
  bool skipPhaseIn = false;
  bool _isPhasingIn = false, _isDissolving = false;
  float _phaseInSpeed = 2;  // alpha per second
  float _dissolveSpeed = 4;
  eng::SpriteRenderer* _renderer = nullptr;  // on our object

  void Fields(eng::FieldVisitor& v) override { v("skipPhaseIn", skipPhaseIn); }
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void Enable();
  void Disable();
  void StartPhasingIn(float speed);
  void StartDissolve(float speed);
  void StopDissolve() { _isDissolving = false; }
  void StopPhaseIn() { _isPhasingIn = false; }
  bool IsDissolving() const { return _isDissolving; }
  bool IsPhasingIn() const { return _isPhasingIn; }

 private:
  void SetAlpha(float a);
};

}  // namespace sb
