#pragma once
// Points the held weapon at the nearest enemy every physics step, with an aiming error
// that wanders with the shooter's own speed and settles when it stands still; better
// weapons and higher levels wander less. It runs on every creature, the player's too.
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/weapons/IAimHelper.h"

namespace sb {

class SpiderController;
class WeaponManager;
class ChooseWeaponPregameUI;

class AimHelper : public eng::Behaviour, public IAimHelper {
 public:
  // The names its delayed calls go by: one spelling for scheduling and cancelling.
  static constexpr const char* kEnableAimCall = "EnableAim";

  static constexpr float kResume = 0.5f;

  SpiderController* _spiderController = nullptr;
  eng::Ref<eng::Rigidbody2D> mainRigid;
  WeaponManager* weaponManager = nullptr;
  float accurate = 0;
  float angleError = 0;
  float AIaccurate = 20;
  bool aiming = true;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate() override;

  void SetAccurate(int level);
  void DisableAim() override;

  // One step of the error's random walk: speed in units/s, the two accuracies 0..100,
  // r in [-1, 1].
  static float NextError(float error, float speed, float weaponAccurate, float shooterAccurate, float r);

 private:
  void EnableAim() { aiming = true; }
};

}  // namespace sb
