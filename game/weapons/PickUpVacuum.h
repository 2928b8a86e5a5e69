#pragma once
// While the pick-up button is held with an empty hand, the creature sucks loose objects
// nearby towards itself, and the weapon it held last from wherever it lies.
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "game/rules/IWeaponHolder.h"

namespace sb {

class WeaponManager;

class PickUpVacuum : public eng::Behaviour {
 public:
  static constexpr float kRadius = 30;
  static constexpr float kTurnRate = 0.01f;

  IWeaponHolder* spiderController = nullptr;  // found above at start
  eng::Ref<eng::Object> healthSystem;         // its position is the suction centre
  eng::Ref<WeaponManager> weaponManager;
  eng::LayerMask pickupLayerMask;
  eng::Ref<eng::ParticleSystem> vacuumPs, vacuumPsSmall;
  eng::Ref<eng::AudioSource> vacuumSound;
  float vacuumForce = 0;

  void Fields(eng::FieldVisitor& v) override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  void OnEquip(bool isPress);
  bool tryingToVacuum() const { return _tryingToVacuum; }
  bool vacuuming() const { return _vacuuming; }

 private:
  bool PullNearby(eng::Vec2 centre);
  bool RecallLastWeapon(eng::Vec2 centre);
  void Emit(eng::ParticleSystem* ps, eng::Vec2 at, eng::Vec2 pointing);
  bool HandEmpty() const;

  bool _tryingToVacuum = false;
  bool _vacuuming = false;
};

}  // namespace sb
