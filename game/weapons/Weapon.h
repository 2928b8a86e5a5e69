#pragma once
// Every weapon in a match: a loose physical object in the arena, or held in a creature's
// hand. Carries identity, upgradable parameters and their levels, ammunition, the common
// physics of a loose weapon, taking and dropping, hits on itself and its dissolve. The
// weapon families derive from it.
#include <optional>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/economy/WeaponParameterData.h"
#include "game/shared/Interfaces.h"
#include "game/weapons/PickupEffects.h"
#include "game/weapons/WeaponIdentifier.h"
#include "game/weapons/WeaponProperty.h"
#include "game/shared/WeaponType.h"

namespace sb {

class WeaponManager;

class Weapon : public eng::Behaviour, public IDamageable, public IDisintegrateable {
 public:
  static constexpr float kMaxSpeed = 200;
  static constexpr float kMaxAngularSpeed = 7000;
  static constexpr float kTrialFactor = 1.5f;
  static constexpr float kDissolveSpeed = 2;
  static constexpr float kDestroyAfterDissolve = 2;
  // The longest a thrown weapon passes through its thrower's body on its way out.
  static constexpr int kThrowClearSteps = 15;

  ::sb::WeaponIdentifier WeaponIdentifier;
  eng::AssetRef<WeaponProperty> Property;
  std::vector<WeaponParameterData> ParameterDatas;
  WeaponType Type = WeaponType::RailVolver;
  float AttackRange = 60;
  bool equipped = false;
  eng::Ref<eng::Object> point;  // the muzzle
  eng::Ref<eng::Object> grip;   // where the hand holds it
  eng::Vec2 holdOffset;
  eng::Ref<eng::Rigidbody2D> rb2D;
  eng::Ref<eng::AudioSource> equipSound, dissolveSound;
  eng::Ref<WeaponManager> ownerWeaponManager;  // the holder, or the last one
  bool CanPickUp = true;
  bool isFreeTrialWeapon = false;
  eng::Ref<PickupEffects> _pickupEffects;  // found among the descendants; may be absent
  eng::Event<float> OnAmmoChange;
  eng::Event<> OnPickup;

  void Fields(eng::FieldVisitor& v) override;

  // ---- readers ----
  float CurrentAmmo() const { return currentAmmo; }
  void SetCurrentAmmo(float value);
  virtual float currentAmmoPercent() const;
  float damageMultiplyByEquipment() const;
  virtual int damage() const;
  virtual int MAXAmmo() const;
  virtual float accurate() const;
  virtual float shootingRate() const;
  virtual float recoil() const;
  int GetLevelOfParameter(WeaponParameterType type) const;
  // The parameter at the level this copy holds.
  float ParameterValue(WeaponParameterType type) const;

  // ---- operations ----
  virtual void RestoreAmmo();
  // No levels: every parameter of the table at level 0.
  virtual void SetParameter(std::optional<std::vector<WeaponParameterData>> parameterDatas = std::nullopt);
  virtual void SetProperty();
  virtual void Equip(WeaponManager* wm);
  virtual void UnEquip();
  virtual void OnThrow(eng::Vec2 targetDirection);
  virtual void Use(bool use);
  void Impact(const Hit& hit) override;
  void Damage(const Hit& hit) override;
  void Disintegrate(bool isStatic) override;
  virtual float GetAttackRange() const { return AttackRange; }
  SpiderController* Spider() final;
  bool IsMain() final { return true; }
  void Teleport(eng::Vec2 position, eng::Vec2 forceDirection, eng::Vec2 telegatePos);
  eng::Vec2 GetPosition() const;

  std::vector<WeaponParameterData> DefaultParameterDatas() const;
  bool isDissolving() const { return isDissolving_; }

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  // The shared hit reaction of the base; the families that override Impact reuse it.
  void ReactToHit(eng::Vec3 force, eng::Vec3 point, bool stun);
  // The holder's colliders (its body) and ours ignore each other, or collide again.
  void IgnoreHolderBody(WeaponManager* wm, bool ignore);
  // Every collider of the creature that owns the hand: its body and whatever hangs on it
  // (legs, arms), wherever the template puts them.
  static std::vector<eng::Collider2D*> HolderColliders(WeaponManager* wm);
  // Whether `o` is a part of the creature that owns the hand.
  static bool IsPartOfHolder(WeaponManager* wm, const eng::Object* o);

 private:
  float currentAmmo = 0;
  bool isDissolving_ = false;
  bool registered_ = false;
  float dissolveSpeed_ = 0;  // opacity lost per second once the fade has begun
  // The thrower whose body a weapon just thrown still passes through, and for how many
  // more physics steps at most.
  eng::Ref<WeaponManager> clearingThrower_;
  int clearingSteps_ = 0;
  void KeepClearOfThrower();
};

}  // namespace sb

