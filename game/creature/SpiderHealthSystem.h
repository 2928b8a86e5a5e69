#pragma once
// The creature's health on its main body: takes every hit that reaches the creature,
// pushes and stuns the body, kills it at zero and takes it apart.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/shared/Interfaces.h"

namespace sb {

class Stabilizer;
class SpiderController;
class WebMaker;
class HealthBar;
class PhaseInEffect;
class TextShowDamage;

class SpiderHealthSystem : public eng::Behaviour,
                           public IDamageable,
                           public IDisintegrateable,
                           public ITeleportable {
 public:
  // A creature blown apart shakes the camera and asks for a flash of colour fringes.
  static constexpr float kBreakShakeAmplitude = 15, kBreakShakeFrequency = 5;
  static constexpr float kBreakAberration = 1, kBreakAberrationFade = 0.025f;
  // The names its delayed calls go by: one spelling for scheduling and cancelling.
  static constexpr const char* kCheckStuckCall = "CheckStuck";
  static constexpr const char* kRemoveStunCall = "RemoveStun";

  float _currentHealth = 100;
  float baseHeal = 100;
  eng::Ref<eng::ParticleSystem> bloodExplosion;  // templates
  eng::Ref<eng::ParticleSystem> bloodTear;
  eng::Ref<eng::ParticleSystem> stunnedParticleSystem;
  bool dead = false;
  bool stunned = false;
  eng::Ref<eng::Object> rootObject;
  eng::Ref<eng::AudioSource> deathSound, spawnSound;
  eng::Ref<WebMaker> webMaker;
  eng::LayerMask worldLayers;
  Stabilizer* _stabilizer = nullptr;
  SpiderController* _spiderController = nullptr;
  eng::Rigidbody2D* _body = nullptr;
  eng::Ref<SpiderController> attacker;
  eng::Ref<HealthBar> _healthBar;
  std::vector<eng::Ref<PhaseInEffect>> legHandRenderers, bodyRenderers;
  eng::Ref<TextShowDamage> _textShowDamage;
  float maxVelocity = 1000;
  bool damageThisFrame = false, impactThisFrame = false;
  float lastTimeVibration = -1;
  std::vector<eng::Ref<eng::Joint2D>> fixedJointHand;
  eng::Event<float> OnHealthChange;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override;

  float MaxHealth() const;
  float CurrentHealth() const { return _currentHealth; }
  void SetCurrentHealth(float value);

  // IDamageable
  void Impact(const Hit& hit) override;
  void Damage(const Hit& hit) override;
  SpiderController* Spider() override { return _spiderController; }
  bool IsMain() override { return true; }
  // IDisintegrateable
  void Disintegrate(bool isStatic) override;
  // ITeleportable
  eng::Vec2 GetPosition() override;
  void Teleport(eng::Vec2 position, eng::Vec2 forceDirection, eng::Vec2 telegatePos) override;

  void Die(eng::Vec3 force, SpiderController* attacker);
  void StunSpider(float time);
  void RemoveStun();
  void RestoreHealth(float percent);
  void SetHealBarColor(eng::Color color);
  void ExplodeInDirection(eng::Vec3 explosionForce);
  // The body's centre lies inside a world collider (or touches one from below).
  bool InsideWorld() const;

 private:
  void FindParts();
  void DropWeapon();
  eng::Sequence FadeLimbs();
  eng::Sequence DestroyLater(float seconds);
  eng::Subscription healthBarLink_;
};

}  // namespace sb
