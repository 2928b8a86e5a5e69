#pragma once
// The armed behaviour of a computer creature for one weapon type: close in to the
// weapon's range, attack when the enemy is in range and in clear view, keep away while
// the attack cools down, and throw away an empty weapon. The creature template carries
// one per weapon type; the brain switches on the one matching the held weapon.
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "game/ai/AiOrders.h"
#include "game/shared/WeaponType.h"

namespace sb {

class SpiderController;
class SpiderBrain;
class SpiderMoveHelper;
class WeaponManager;
class PickUpVacuum;
class Weapon;

// How a helper works the trigger during one attack.
enum class WeaponAttackType { PressAttack = 0, TriggerAttack = 1, OneTimeAttack = 2 };

class SpiderFightingHelper : public eng::Behaviour {
 public:
  static constexpr float kKeepAway = 100;
  // The planner halts anywhere within a tenth of the distance it is given; closing in to
  // the full range would let it halt just outside it and never attack a standing enemy.
  static constexpr float kApproachShare = 0.9f;
  static constexpr float kTriggerRepeat = 0.1f;
  static constexpr int kJumpShotChance = 40;
  static constexpr int kWebShotChance = 50;

  int brainLevel = 1;
  bool canJumpShot = false;
  bool canWebMakerShot = false;
  WeaponAttackType attackType = WeaponAttackType::TriggerAttack;
  WeaponType type = WeaponType::RailVolver;
  eng::LayerMask worldLayerMask;
  WeaponManager* _weaponMan = nullptr;
  PickUpVacuum* _vacuum = nullptr;
  SpiderMoveHelper* _moveHelper = nullptr;
  SpiderBrain* _brain = nullptr;
  SpiderController* _spiderController = nullptr;
  bool isFighting = false;
  bool isAttacking = false;
  float attackCooldown = 4;
  float attackDuration = 0.5f;
  float attackDelay = 0.5f;
  float checkAttackRangeMultiplier = 0.8f;
  float nextTimeAttack = 0;
  bool canTracing = false;
  // Not owned; none for a computer creature.
  const AiOrders* orders = nullptr;

  void Fields(eng::FieldVisitor& v) override;
  void Start() override;
  void FixedUpdate() override;

  virtual void StartFighting();
  virtual void StopFighting();
  virtual void SetAIDifficult(int level);
  virtual void DoAttack();

  Weapon* GetCurrentWeapon() const;
  float GetAttackRange() const;
  // Where an approach halts: within the range, never beyond it.
  float ApproachDistance() const;
  void MoveToTargetEnemy(float distance);
  void AimWeapon(eng::Vec2 direction);
  void OnEquip(bool isPress);
  void Fire(bool isPress);

 protected:
  // The creature and its parts.
  void FindParts();
  // Dead, stunned or frozen: the creature cannot act this step.
  bool CannotAct() const;
  SpiderController* NearestEnemy() const;
  bool CheckRangeAndAttack();

 private:
  eng::Sequence AttackSequence();
};

}  // namespace sb
