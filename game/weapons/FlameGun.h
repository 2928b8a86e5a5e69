#pragma once
// A flame thrower: burns while the trigger is held; its ammunition is burning time, spent
// by one physics step per drawn frame.
#include "engine/render/CameraRig.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/FlameCustomize.h"
#include "game/weapons/Weapon.h"

namespace sb {

class FlameGun : public Weapon {
 public:
  eng::Ref<eng::Object> laserPointer;
  eng::Ref<eng::CameraImpulseSource> _impulseSource;
  eng::Ref<eng::ParticleSystem> shoot;  // carries a DamageOnParticle
  eng::Ref<FlameCustomize> _flameCustomize;
  eng::Ref<eng::Object> magLight;
  bool _firing = false;
  bool _disabled = false;
  eng::Ref<eng::AudioSource> shootSound;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void SetParameter(std::optional<std::vector<WeaponParameterData>> parameterDatas = std::nullopt) override;
  void UnEquip() override;
  void Use(bool fire) override;
  virtual float flameRange() const;

 private:
  void SetFlame(bool on);
};

}  // namespace sb
