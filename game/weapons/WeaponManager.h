#pragma once
// A creature's hand: picks up a loose weapon it touches, holds it on the arm through two
// joints and the arm's limb solver, turns the wanted aim into the arm's pose, passes fire
// to the weapon, throws it, lets hits on it shake the creature, and drives the
// ammunition bar. The player's input and the AI steer a weapon only through this.
//
// It lives on a child of the creature and reaches the creature only by reference: the
// IWeaponHolder above it (statistics, dead and stunned), the health system's object
// (`healthSystem`: the body colliders, the suction centre, and an IDamageable taking
// the pushes), and the arm's parts named in the creature template.
#include <vector>

#include "engine/anim/TwoBoneIK.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/Joint2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/rules/IWeaponHand.h"
#include "game/rules/IWeaponHolder.h"
#include "game/weapons/BulletDisplayController.h"
#include "game/weapons/IAimHelper.h"
#include "game/weapons/RuntimeSubscription.h"
#include "game/weapons/Weapon.h"

namespace sb {

class WeaponManager : public eng::Behaviour, public IWeaponHand {
 public:
  static constexpr float kPickupRadius = 12;
  static constexpr float kPickupDelay = 0.5f;
  static constexpr float kThrowSpin = 750;
  static constexpr float kDropGroundCheck = 0.5f;

  std::vector<eng::Ref<eng::SpriteRenderer>> renderLefts;
  eng::Ref<eng::Object> skinLeft;
  eng::Ref<eng::Object> leftShoulder;
  IWeaponHolder* spiderController = nullptr;  // found above at creation; dies with us
  eng::Ref<eng::Object> healthSystem;
  eng::Ref<eng::Object> armVisuals;
  eng::Ref<eng::TwoBoneIK> ikSolver2D;
  eng::Ref<eng::RelativeJoint2D> armJoint;
  eng::Ref<eng::DistanceJoint2D> distanceLimitJoint;
  eng::LayerMask pickupLayer;
  eng::LayerMask worldLayers;
  eng::Ref<Weapon> equippedWeapon;
  eng::Ref<Weapon> lastWeapon;
  float throwForce = 0;
  bool tryingToPickupWeapon = false;
  eng::Ref<eng::AudioSource> wooshSound;
  eng::Vec2 TargetDirection{1, 0};
  float _temporaryAimOffset = 0;
  IAimHelper* _aimHelper = nullptr;
  float sinceDropWeapon = 0;
  bool IsAutoAim = true;
  eng::Ref<BulletDisplayController> _bulletDisplayController;
  eng::Ref<eng::Object> targetHold;
  eng::Event<Weapon*> OnWeaponChange;
  eng::Event<> OnLossWeapon;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void EquipWeapon(Weapon* weapon);
  void UnEquipWeapon() override;
  void ThrowWeapon();
  void OnEquip(bool isPress);
  void OnFire(bool isPress);
  void AimDirection(eng::Vec2 aimDirection) { TargetDirection = aimDirection; }
  void ManualAimDirection(eng::Vec2 aimDirection);
  void AimPosition(eng::Vec2 aimPosition);
  eng::Vec2 GetAimDirection() const { return TargetDirection; }
  void DisableAutoAim();
  void AbsorbImpact(eng::Vec2 force, bool stun);
  void ResetWeaponPosition() override;

  // The hand as the creature uses it.
  WeaponManager* Manager() override { return this; }
  Weapon* HeldWeapon() const override { return equippedWeapon.get(); }
  std::optional<WeaponType> HeldWeaponType() const override;
  float HeldAttackRange(float emptyHanded) const override;
  void RestoreHeldAmmo() override;
  void EnableWeapon(bool isEnable);
  void OnPlayerDied();

  eng::Vec2 SuctionCentre() const;
  // The angle helpers of the arm: modulo 360 into 0..360, and the signed shortest turn
  // between two such angles (0 when either lies outside).
  static float NormaliseAngle(float a);
  static float GetClosestRotation(float start, float target);

 private:
  void TryPickUp();
  void AimWeapon();
  void DisableArm();
  void ConnectBar(Weapon* weapon);
  void DisconnectBar();
  RuntimeSubscription barSubscription_;
};

}  // namespace sb
