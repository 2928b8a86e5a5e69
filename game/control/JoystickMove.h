#pragma once
// The floating movement stick: pressing anywhere in its area brings the base under the
// finger; while held it sends the knob's direction every frame (a direction only, never
// a partial deflection); letting go sends one zero and puts the base back at rest.
//
// Keys and a gamepad's stick hold the same stick (HoldDirection), so they reach the
// creature through the same callback as a finger, and the knob shows where they push.
#include "engine/core/Event.h"
#include "engine/ui/UISprite.h"
#include "game/control/CustomJoystick.h"

namespace sb {

class JoystickMove : public CustomJoystick {
 public:
  static constexpr float kRestAlpha = 0.2f;
  static constexpr float kHeldAlpha = 1.f;

  bool isJoystickMove = false;
  eng::Ref<eng::ui::UISprite> sprParent;
  eng::Event<eng::Vec2> OnJoyStickMove;

  void Start() override;
  void Update() override;
  void OnDisable() override;

  // A direction held by keys or a gamepad, sent at once and then every call; a zero
  // after a held direction releases it (one zero is sent). A finger on the stick wins.
  void HoldDirection(eng::Vec2 direction);
  bool isHeldByDevice() const { return deviceHeld_; }

 protected:
  void OnPress(bool isDown) override;

 private:
  void Send(eng::Vec2 v);
  void SetBaseAlpha(float a);

  bool deviceHeld_ = false;
};

}  // namespace sb
