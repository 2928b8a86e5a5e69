#pragma once
// The energy blade: a hilt from which a blade of glowing particles grows along its up
// axis. Holding fire charges a lunge; the blade shortens against the ground, shrinks as
// it is struck, takes its holder's colour and goes dark when dropped.
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/ParticleField.h"
#include "game/weapons/Weapon.h"

namespace sb {

class ParticleBlade : public Weapon {
 public:
  static constexpr float kMinCharge = 0.2f;      // seconds: a tap still charges this long
  static constexpr float kCooldown = 0.4f;       // after a release, before a new charge
  static constexpr float kLungeTime = 0.8f;
  static constexpr float kResizeStep = 0.5f;
  static constexpr const char* kResetBlade = "ResetBlade";
  static constexpr const char* kTurnOff = "TurnOff";
  static constexpr float kThrownGlow = 3;

  eng::Ref<ParticleField> particleField;
  eng::Vec2 baseSize{1, 1};
  float force = 0;
  float chargeRatePerSec = 1;
  float maxChargeTime = 1;
  eng::Ref<eng::ParticleSystem> struggleParticles, chargeParticles;
  eng::Ref<eng::Object> laserOrigin;
  eng::Ref<eng::AudioSource> offSound, struggleSound, chargeAttackSound, chargeSound, attackWooshSound, beamSound;
  // The arena's ground the blade meets: the match's own mask while a match runs, this
  // one outside a match (stages, tests).
  eng::LayerMask worldLayers;
  float _defaultChargeVolume = 1, _defaultChargeAttackVolume = 1, _defaultStruggleVolume = 1;
  float _defaultStruggleEmission = 0, _defaultChargeEmission = 0;
  eng::Vec2 _currentSize;
  float _onCooldownTill = 0;
  bool _charging = false;
  bool _readyForAbilities = true;
  float _charge = 0;
  eng::Vec2 _normalHoldOffset;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate() override;

  float currentAmmoPercent() const override;
  float accurate() const override { return 50; }
  void RestoreAmmo() override;
  void SetProperty() override;
  void Equip(WeaponManager* wm) override;
  void UnEquip() override;
  void OnThrow(eng::Vec2 targetDirection) override;
  void Use(bool fire) override;
  void Impact(const Hit& hit) override;
  void Damage(const Hit& hit) override;

  float bladeLength() const { return ParameterValue(WeaponParameterType::BladeLength); }
  float reliability() const { return ParameterValue(WeaponParameterType::BladeReliability); }
  eng::Vec2 GetMaxBladeSize() const;
  void TryResizeSaber(eng::Vec2 newSize);
  virtual void ModifyForce(float extraForce);
  void Charge();
  void FinishCharge();
  virtual void ResetBlade();
  virtual void TurnOn();
  virtual void TurnOff();

 protected:
  // One blade of the hilt: its field, its grinding, and where it grows from.
  struct Side {
    ParticleField* field;
    eng::ParticleSystem* struggle;
    eng::Object* origin;
    eng::AudioSource* struggleSound;
    float defaultVolume, defaultEmission;
    eng::Vec2* currentSize;
    float along;  // +1: the hilt's up axis, -1: its down axis
  };
  Side MainSide();
  void TryResize(Side s, eng::Vec2 newSize);
  void MeetGround(Side s);
  void Grind(Side s, eng::Vec2 at, float strength);
  static void StopGrinding(Side s);
  void AddCharge();
  void Discharge();
  virtual std::vector<ParticleField*> AllFields();
  bool IsLit();
  void SetOwner(SpiderController* owner);
  // Colliders of the blade's fields, which keep ignoring the last holder after a drop.
  std::vector<eng::Collider2D*> FieldColliders();
  void IgnoreWithFields(WeaponManager* wm, bool ignore);
  void TakeDefaults();
  eng::LayerMask GroundLayers() const;
  bool created_ = false;
};

}  // namespace sb
