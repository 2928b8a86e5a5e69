#pragma once
// The creature's root component: turns a movement vector and jump presses (from the
// player's input or the AI) into forces on the main body, drives the animation, holds
// buffs, outfit bonuses and the match statistics, and answers the AI's spatial queries.
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"
#include "game/economy/EquipmentProperty.h"
#include "game/rules/GameplayStat.h"
#include "game/rules/IWeaponHand.h"
#include "game/rules/IWeaponHolder.h"
#include "game/shared/Interfaces.h"

namespace sb {

class Stabilizer;
class SpiderHealthSystem;
class SpiderParticle;
class SpiderSkinController;
class WebMaker;
class ArrowDirection;
class WeaponManager;
class Weapon;

class SpiderController : public eng::Behaviour, public IWeaponHolder {
 public:
  // The names its delayed calls go by: one spelling for scheduling and cancelling.
  static constexpr const char* kStopImmortalCall = "StopImmortal";
  static constexpr const char* kNormalSpeedCall = "NormalSpeed";
  // How long the enemies stay frozen by a freeze item, and the shield and speed items last.
  static constexpr float kFreezeItemTime = 5;
  static constexpr float kBuffItemTime = 10;

  // The shipped creature template.
  static constexpr const char* kTemplate = "creature/Spider";
  // Makes a creature from a template (a content path such as kTemplate) in `scene`,
  // its main body at `position`; nullptr when the template cannot be loaded.
  static SpiderController* Spawn(eng::Scene& scene, const std::string& templatePath, eng::Vec2 position,
                                 std::string* error = nullptr);

  Stabilizer* bodyStabilizer = nullptr;  // found
  eng::Ref<SpiderParticle> spiderParticle;
  SpiderHealthSystem* health = nullptr;  // found
  WeaponManager* weaponManager = nullptr;  // found below the root; the creature's hand
  IWeaponHand* Hand() const { return hand_; }
  eng::Ref<SpiderSkinController> spiderSkinController;
  eng::Ref<eng::Object> spiderBrain;  // the brain's object, switched on for computer creatures
  eng::Ref<WebMaker> webMaker;
  eng::Ref<eng::Animator> bodyAnimator;
  eng::LayerMask worldLayerMask;
  eng::Ref<eng::Rigidbody2D> body;
  float movementForce = 1500;
  float airControlForce = 1500;
  float jumpForce = 6000;
  eng::Ref<eng::AudioSource> jumpSound;
  bool _jumpQueued = false, _doubleJumpQueued = false;
  bool _stunned = false;
  eng::Vec2 _movementInput;
  float _jumpCooldown = 0;
  float _doubleJumpCooldown = 0;
  int _doubleJumpCounter = 0;
  std::vector<eng::Rigidbody2D*> rigids;  // found; every body of the creature
  eng::Ref<eng::Object> aimPosition;
  bool _immortal = false;
  bool freeze = false;
  bool canTakeItem = true;
  float speedUpAmountIncreaseByTakeItem = 5;
  float jumpAmountIncreaseByTakeItem = 2;
  float movementForceMultipliByTakeItem = 1;
  float jumpForceMultipliByTakeItem = 1;
  eng::Ref<eng::AudioSource> equipEquipmentSound;
  std::optional<EquipmentProperty> equipingHat, equipingCoat, equipingGloves, equipingShoes;
  bool teleporting = false;
  eng::Ref<ArrowDirection> _arrowDirection;
  GameplayStat stat;
  eng::Vec2 lastSpiderPosition;
  bool IsPlayer = false;
  eng::Event<SpiderController*, SpiderController*> OnSpiderDie;
  eng::Event<> onJump, onWebMaker;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate() override;

  // Outfit bonuses.
  float GetTotalHealthMultiply() const;
  float GetTotalDamageMultiplyPercent() const;
  float GetTotalMoveSpeedMultiply() const;
  float GetTotalJumpSpeedIncreasePercent() const;

  // Control.
  void OnMove(eng::Vec2 value);
  void OnJump(bool isPress);

  // Set-up.
  void SetPosition(eng::Vec3 position);
  void SetBrain(bool isEnable);
  void SetLimitVelocity(float maxVelocity);
  void SetBaseHealth(float baseHealth);
  void RestoreHealth(float percent);
  void SetHealBarColor(eng::Color color);
  void EnableHealBar(bool enable);
  void SetSkin(const std::string& skinColor);
  void EnableArrowDirection(bool isEnable);
  void EnablePreviewWeb(bool) {}
  void EquipEquipment(const EquipmentProperty* equipmentProperty);
  void UnEquipEquipmentAll();
  void Freeze(bool playEffect);
  void DeFreeze();
  void SetImmortal(float time);
  void StopImmortal();
  // Applies a buff item's effect; every item taken counts in `stat.pickupItem`.
  void TakeItem(Item* item);
  void TakeItemOfType(ItemType type);
  void Teleport(eng::Vec2 position, eng::Vec2 forceDirection, eng::Vec2 telegatePos);
  // The victim's health credits this creature with its death; the scene's combat feed counts it.
  void OnGetKill(SpiderController* victim);
  void ForceRunAnimation();
  void StopRunAnimation();

  // What the hand and its weapons ask of the creature. The statistics count here; the
  // answers are the same as the queries' below.
  SpiderController* Spider() override { return this; }
  bool IsDead() override;
  bool IsStunned() override;
  float GetTotalDamageMultiplyPercent() override;
  void AddShoot(int rounds) override { stat.shoot += rounds; }
  void AddPickupWeapon() override { stat.pickupWeapon += 1; }
  void AddThrowWeapon() override { stat.throwWeapon += 1; }
  void AddVacuumTime(float seconds) override { stat.vacuum += seconds; }

  // Queries.
  bool IsGrounded() const;
  bool IsHaveWeapon() const { return GetCurrentWeapon() != nullptr; }
  Weapon* GetCurrentWeapon() const;
  bool IsDead() const;
  bool IsStunned() const;
  bool IsMoving() const { return _movementInput.Length() > 0.1f; }
  bool IsFreeze() const { return freeze; }
  bool IsImmortal() const { return _immortal; }
  float GetHealthPercent() const;
  float GetAttackRange() const;
  eng::Vec2 GetPosition() const;
  float GetDistanceTo(eng::Vec2 target) const { return (GetPosition() - target).Length(); }
  eng::Vec2 GetUpDirection() const;
  eng::Vec2 GetMoveDirection() const { return _movementInput; }
  eng::Vec2 GetAimPosition() const;
  eng::Collider2D* GetStandingGround() const { return GetNearestGround(GetPosition(), 30, nullptr); }
  // The nearest ground collider within radius, skipping `ignoreGround`.
  // A collider an overlap query leaves out lies at least its radius away, give or take
  // Box2D's float error (far below a thousandth of a unit); a nearest answer found
  // closer to the rim than this is not trusted to stand for a wider query.
  static constexpr float kRimMargin = 0.5f;
  eng::Collider2D* GetNearestGround(eng::Vec2 from, float radius, const eng::Collider2D* ignoreGround) const;
  eng::Vec2 GetClosestPointGround() const;
  // Where `ground` comes nearest `from` (its ClosestPoint), taken from this step's ground
  // answers when one of them has measured it already.
  eng::Vec2 ClosestPointOn(const eng::Collider2D& ground, eng::Vec2 from) const;
  eng::Vec2 GetGroundTangent() const;
  // Forward magnitude of v along the ground under the creature.
  float ForwardMagnitude(eng::Vec2 v) const;

 private:
  IWeaponHand* hand_ = nullptr;  // the weapon manager, as the creature uses it
  // The planner, the fighting helper and the bot ask for the same ground several times a
  // step; an answer holds while the physics world is unchanged.
  struct GroundAnswer {
    uint64_t generation = 0;  // Physics2D::WorldGeneration when asked; 0: empty
    eng::Vec2 from;
    float radius = 0;
    const eng::Collider2D* ignore = nullptr;
    uint32_t mask = 0;
    eng::Collider2D* ground = nullptr;
    eng::Vec2 closest;  // the ground's closest point to `from`
  };
  const GroundAnswer& NearestGround(eng::Vec2 from, float radius, const eng::Collider2D* ignoreGround) const;
  mutable GroundAnswer groundAnswers_[4];
  mutable unsigned nextGroundAnswer_ = 0;
  // How far the ground was at the last question of each radius: only a guess at how wide
  // a first look needs to be, never an answer.
  struct GroundHint {
    float radius = 0;
    eng::Vec2 from;
    float distance = -1;  // < 0: nothing found, no guess
  };
  mutable GroundHint groundHints_[4];
  mutable unsigned nextGroundHint_ = 0;

  void GroundMovement(eng::Vec2 input);
  void AirControl(eng::Vec2 input);
  void PushOff(eng::Vec2 direction, float force);
  void Jump();
  void DoubleJump();
  void NormalSpeed();
  eng::Sequence TeleportSequence(eng::Vec2 position, eng::Vec2 forceDirection, eng::Vec2 telegatePos);
  void SetAnim(int id, float v);
  void SetAnim(int id, bool v);
};

}  // namespace sb
