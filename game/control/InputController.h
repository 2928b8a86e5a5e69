#pragma once
// The player's hands on their creature: the movement stick's direction goes to the
// creature, the jump, fire and pick-up buttons to the creature, its hand and its pickup
// vacuum, and only while control is on. The match and the special modes switch control
// on with a creature and off again; the control widgets come and go with it.
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/TweenGroup.h"
#include "game/control/ControlSeams.h"
#include "game/control/JoystickMove.h"
#include "game/shared/Singleton.h"

namespace sb {

class SpiderController;

class InputController : public Singleton<InputController> {
 public:
  eng::Ref<JoystickMove> joystickMove;
  SeamRef<IControlledSpider> _spider;
  SeamRef<IControlledWeapons> _weaMan;
  SeamRef<IControlledVacuum> _vaccum;
  bool _canControl = false;
  eng::Ref<eng::ui::TweenGroup> _tweenManagerSHOW;
  eng::Ref<eng::ui::TweenGroup> _tweenManagerHIDE;
  // The buttons whose press and release notifications run the operations below.
  eng::Ref<eng::ui::Button> buttonJump, buttonFire, buttonPickUp;

  void Fields(eng::FieldVisitor& v) override;
  void Start() override;

  void EnableController(IControlledSpider* spider);
  // The real creature: its controller, hand and vacuum are put behind their ports.
  void EnableController(SpiderController* spider);
  void DisableController();

  void PressJump();
  void ReleaseJump();
  void PressFire();
  void ReleaseFire();
  void PressPickUp();
  void ReleasePickUp();
  // Aims the held weapon at a point in the world (a desktop player's mouse pointer); the
  // automatic aiming pauses while this is asked for and resumes by itself after.
  void AimAt(eng::Vec2 worldPoint);

  bool canControl() const { return _canControl; }

 private:
  void OnJoystickMove(eng::Vec2 value);
  void OnJoystickAim(eng::Vec2 value);
  static void Show(eng::ui::TweenGroup* play, eng::ui::TweenGroup* cut);

  eng::Subscription moveSubscription_;
  std::vector<eng::Subscription> buttonSubscriptions_;
};

}  // namespace sb
