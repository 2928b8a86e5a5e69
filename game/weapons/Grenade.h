#pragma once
// Armed with fire, thrown with the pick-up button; explodes when its fuse ends, or at
// once when it is struck again.
#include "engine/audio/AudioSource.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/Weapon.h"

namespace sb {

class Grenade : public Weapon {
 public:
  eng::Ref<eng::Object> explosion;  // an Explosion template
  eng::Ref<eng::Object> lights;
  float blinkInterval = 0.5f;
  float armTime = 3;
  eng::Ref<eng::AudioSource> beepSound;
  bool _armed = false;
  float _timeToExplode = 0, _timeToBlink = 0;

  void Fields(eng::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  float accurate() const override { return 100; }
  int MAXAmmo() const override { return 1; }
  void Use(bool fire) override;
  void Impact(const Hit& hit) override;
  void Damage(const Hit& hit) override;
  void Disintegrate(bool isStatic) override;
  void Explode();
  void Arm();

 private:
  bool exploded_ = false;
};

// The blast of a grenade or a mine, credited to its (last) holder; a held one is dropped
// first. Shared by both, since they blow up alike.
void ExplodeThrowable(Weapon& w, const eng::Object* explosion);

}  // namespace sb
