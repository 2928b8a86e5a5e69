#pragma once
// The computer creature's brain. Armed, it hands the fight to the fighting helper of the
// held weapon's type; unarmed, it goes for the nearest free weapon or keeps away from
// the enemy. It never moves the creature itself: it gives orders to the movement
// planner and presses the pickup button.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "game/ai/AiOrders.h"
#include "game/ai/TodoTask.h"
#include "game/weapons/RuntimeSubscription.h"
#include "game/weapons/Weapon.h"

namespace sb {

class SpiderController;
class SpiderHealthSystem;
class SpiderFightingHelper;
class SpiderMoveHelper;
class WeaponManager;
class WeaponSpawnedManager;
class PickUpVacuum;
class GameController;


enum class Fighting_State {
  HasWeapon_CanAttack = 0,
  HasWeapon = 1,
  NoWeapon_CheckWeaponCooldown = 2,
  NoWeapon_PickingWeapon = 3,
  NoWeapon_Escaping = 4,
};

class SpiderBrain : public eng::Behaviour {
 public:
  static constexpr float kSightRay = 1000;
  static constexpr float kFirstChoice = 0.2f;
  // A weapon the creature gets no nearer to for this long (behind pillars, in a pocket
  // it cannot leave) is given up for a while, so that it does something else.
  static constexpr float kGiveUpAfter = 10;
  static constexpr float kGiveUpFor = 15;
  static constexpr float kHeadway = 8;
  // A creature allowed to take buff items walks over one lying this near before it goes
  // on looking for a weapon.
  static constexpr float kItemReach = 120;

  Fighting_State FightingState = Fighting_State::NoWeapon_CheckWeaponCooldown;
  eng::LayerMask checkWeaponLayerMask;
  // One per weapon type: the helpers on the objects below the brain.
  std::vector<SpiderFightingHelper*> fightingHelpers;
  SpiderController* _spiderController = nullptr;
  WeaponManager* _weaMan = nullptr;
  PickUpVacuum* _vaccum = nullptr;
  SpiderMoveHelper* _moveHelper = nullptr;
  eng::Ref<Weapon> _targetWeapon;
  TodoTask checkWeapon{1};
  float checkWeaponRange = 150;
  float changeVaccumWhenLoseWeapon = 5;
  bool isFighting = false;
  int brainLevel = 1;
  // Not owned; none for a computer creature.
  const AiOrders* orders = nullptr;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  // The body of the creature to fight: the player's.
  SpiderHealthSystem* TargetEnemy() const;
  SpiderController* TargetSpider() const;
  void SetAIDifficult(int level);
  void StartFighting();
  void StopFighting();
  // Sends the presses of the brain and every helper below it to `o` (none: the creature).
  void SetOrders(const AiOrders* o);

 private:
  void UnarmedStep();
  void OnLossWeapon();
  void PressPickup(bool isPress);
  eng::Sequence ReachForWeapon();

  bool GivenUp(const Weapon* w) const;
  void WatchHeadway(Weapon* w, float distance);

  float checkWeaponScale_ = -1;  // drawn once per creature
  eng::Ref<Weapon> watched_;
  float watchedBest_ = 0;
  float watchedSince_ = 0;
  eng::Ref<Weapon> givenUp_;
  float givenUpUntil_ = 0;
  RuntimeSubscription lossSubscription_;
};

}  // namespace sb
