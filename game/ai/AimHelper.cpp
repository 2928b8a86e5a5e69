/*
 * Turns the held weapon towards the nearest enemy on each physics step, off by an error angle
 * carried from step to step. FixedUpdate advances that error from the creature's speed and both
 * accuracies, then hands the direction to the weapon manager found in Awake.
 */
#include "game/ai/AimHelper.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/ai/AiSense.h"
#include "game/creature/SpiderController.h"
#include "game/screens/ChooseWeaponPregameUI.h"
#include "game/shared/Extensions.h"
#include "game/shared/Singleton.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponManager.h"

namespace sb {

using eng::Vec2;

void AimHelper::Fields(eng::FieldVisitor& v) {
  v("mainRigid", mainRigid);
  v("AIaccurate", AIaccurate);
}

void AimHelper::Awake() {
  _spiderController = GetComponent<SpiderController>();
  weaponManager = GetComponentInChildren<WeaponManager>(true);
}

void AimHelper::SetAccurate(int level) {
  AIaccurate = std::clamp(static_cast<float>(level) * 80 / 100 + 20, 20.f, 100.f);
}

// Cancelling the pending call first makes a repeated call restart the wait, so an earlier timer
// cannot resume aiming too soon.
void AimHelper::DisableAim() {
  aiming = false;
  CancelInvoke(kEnableAimCall);
  Invoke(kEnableAimCall, kResume, [this] { EnableAim(); });
}

// At speed 100 with both accuracies 50, a is 10 + 20 = 30, so error 0 and r = 1 give 27. At speed
// 0 only the factor 0.9 acts and the error shrinks by a tenth a step.
float AimHelper::NextError(float error, float speed, float weaponAccurate, float shooterAccurate, float r) {
  float a = speed * 0.2f * (100 - weaponAccurate) / 100 + speed * 0.4f * (100 - shooterAccurate) / 100;
  return 0.9f * (error + r * a);
}

void AimHelper::FixedUpdate() {
  SpiderController* c = _spiderController;
  if (!c || c->IsDead()) return;
  // A frozen creature still aims while the loadout screen is shown.
  if (c->IsFreeze()) {
    ChooseWeaponPregameUI* loadout = ChooseWeaponPregameUI::gInstance();
    if (!loadout || !loadout->IsShow) return;
  }
  if (!aiming || !weaponManager) return;
  Weapon* w = weaponManager->equippedWeapon.get();
  if (!w) return;
  accurate = std::clamp(w->accurate(), 10.f, 100.f);
  // With nobody to aim at the hand keeps the aim it was given (a lone creature in a
  // scenario or on the loadout screen is aimed by whoever drives it).
  SpiderController* e = AiSense::NearestEnemy(*c);
  if (!e) return;
  Vec2 d = (e->GetAimPosition() - w->GetPosition()).Normalized();
  float speed = mainRigid ? mainRigid->velocity().Length() : 0;
  angleError = NextError(angleError, speed, accurate, AIaccurate, eng::Random::Range(-1.f, 1.f));
  weaponManager->TargetDirection = Vector2Extension::Rotate(d, angleError);
}

SB_COMPONENT(AimHelper)

}  // namespace sb
