#pragma once
// A simple player for headless matches: it steers the player's creature only through what
// a person's input uses (the creature's OnMove and OnJump, the weapon hand's OnEquip and
// OnFire), and only while the match has handed it the controls.
#include "engine/core/Object.h"

namespace sb {

class SpiderController;

class AutoplayBot : public eng::Behaviour {
 public:
  static constexpr float kFireRange = 300;
  static constexpr float kStuckTime = 0.8f;  // barely moving this long: jump

  // Connects the bot to the match's input switch.
  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;

  SpiderController* controlled() const;

 private:
  eng::Ref<eng::Component> spider_;
  float stuckFor_ = 0;
  int jumpHeld_ = 0;
  bool firing_ = false;
  void Release();
};

}  // namespace sb
