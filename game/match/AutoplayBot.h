#pragma once
// The player of headless matches. It walks with the computer creatures' movement planner
// (the player's creature carries one, switched off) but makes its own choices: which
// weapon is worth fetching, which enemy to hunt, which buff item to pick up on the way,
// when a weapon's family wants the trigger held or tapped, when it is stuck and how to
// get out. Every press goes through what a
// person's input uses: the creature's OnMove and OnJump, the weapon hand's and the
// vacuum's OnEquip, the hand's OnFire. It presses only while the match has handed it the
// controls. In the first run's tutorial it reads the prompt on screen and does what it
// asks: walks, jumps and swings, shoots, throws; picking up and the fight it plays as in
// a match.
#include <vector>

#include "engine/core/Object.h"
#include "game/ai/AiOrders.h"
#include "game/rules/GameplayStat.h"
#include "game/shared/WeaponType.h"

namespace sb {

class SpiderController;
class SpiderMoveHelper;
class WeaponManager;
class PickUpVacuum;
class Weapon;

class AutoplayBot : public eng::Behaviour {
 public:
  // The planner's difficulty: its web swings go where they are aimed.
  static constexpr int kBotLevel = 100;
  // How a weapon's trigger is worked.
  enum class Trigger { Hold, Tap, Melee, Throw };
  static Trigger TriggerOf(WeaponType t);
  // From how far a shot is worth taking, and where the bot stops closing in.
  static float FireRange(WeaponType t, float attackRange);
  static float HoldRange(WeaponType t, float attackRange);

  // Progress towards a goal is looked at this often; moving less than this in that time
  // while the goal is farther away counts as stuck, and so does getting no closer to it
  // in kNoCloser.
  static constexpr float kStuckCheck = 1.2f;
  static constexpr float kStuckDistance = 12;
  static constexpr float kNoCloser = 3.5f;
  // A goal that the bot has not come closer to in this long is given up for a while.
  static constexpr float kGiveUpAfter = 10;
  static constexpr float kShunFor = 20;

  // Connects the bot to the match's input switch.
  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;

  SpiderController* controlled() const;
  // What the player's creature has done in the current match, kept past its end: the
  // creature may be gone by the time the match is reported.
  const GameplayStat& matchStat() const { return stat_; }
  // True while the bot steers a way out of a pocket itself.
  bool manoeuvring() const { return manoeuvre_.phase != Phase::None; }

 private:
  // Hop off the ground, climb over what is in the way on web lines shot one after
  // another, coast towards the goal.
  enum class Phase { None, Detour, Hop, Reach, Coast };
  struct Manoeuvre {
    Phase phase = Phase::None;
    float until = 0;    // end of the current phase
    float started = 0;  // start of the current phase
    eng::Vec2 goal;
    eng::Vec2 anchor;   // with no top to climb, the lines are shot at this point
    bool hasTop = false;  // there is a top to swing over
    float top = 0, edge = 0;  // the top of the obstacle and its edge on this side
    int shots = 0;      // web shots counted when the current line was asked for
    bool lineOut = false;
    bool thenHop = false;  // a walk out from under a roof, then the swing
    bool wasAbove = false;  // the body was above the top when the line was shot
    float roof = 0;         // how far overhead ground counts as a roof on a detour
  };
  // Progress towards the current goal.
  struct Progress {
    const eng::Component* goal = nullptr;
    float best = 0;
    float since = 0;
  };
  struct Shunned {
    eng::Ref<eng::Component> what;
    float until;
  };

  // The held creature's parts, found once when the controls are handed over.
  eng::Ref<eng::Component> spider_, hand_, vacuum_, legs_;
  AiOrders orders_;
  GameplayStat stat_;

  eng::Ref<eng::Component> goalWeapon_, goalEnemy_;
  std::vector<Shunned> shunned_;
  Progress progress_;
  eng::Vec2 sample_;
  float sampleAt_ = 0;
  int stuckCount_ = 0;
  float lastEscape_ = -1e9f;
  Manoeuvre manoeuvre_;
  bool equipHeld_ = false, fireHeld_ = false;
  int tapStep_ = 0;
  float armedAt_ = -1;      // a grenade or mine armed at this time, thrown shortly after
  eng::Ref<eng::Component> thrown_;  // the armed weapon just thrown, kept away from
  float fleeUntil_ = 0;
  eng::Vec2 spot_;          // where the hidden target can be seen from
  float spotAt_ = -1e9f;
  float choseEnemyAt_ = -1e9f;

  void TakeOver(SpiderController* s);
  void Release();
  WeaponManager* hand() const;
  PickUpVacuum* vacuum() const;
  SpiderMoveHelper* legs() const;

  void Armed(SpiderController& s, Weapon& held);
  void Unarmed(SpiderController& s);
  Weapon* ChooseWeapon(SpiderController& s);
  SpiderController* ChooseEnemy(SpiderController& s);
  void Fire(bool press);
  void Equip(bool press);
  bool Shunning(const eng::Component* c) const;
  void Shun(eng::Component* c);
  bool ClearLine(eng::Vec2 from, eng::Vec2 to) const;
  // The aim, the hunt and the choice of enemy ask for the same line within a step; an
  // answer holds while the physics world stands still (Physics2D::WorldGeneration).
  struct LineAnswer {
    uint64_t generation = 0;  // 0: empty
    eng::Vec2 from, to;
    uint32_t mask = 0;
    bool clear = false;
  };
  mutable LineAnswer lines_[4];
  mutable unsigned nextLine_ = 0;
  SpiderController* BladeNear(SpiderController& s, float within) const;
  void Evade(SpiderController& s, SpiderController& blade);
  // Heads for a buff item lying close by; true when it does.
  bool FetchItem(SpiderController& s);
  eng::Vec2 FiringSpot(SpiderController& s, eng::Vec2 q, float reach) const;
  // Watches the way to `goal`; gives it up or gets out of a pocket when it stalls.
  void WatchProgress(SpiderController& s, eng::Component* goalId, eng::Vec2 goal, bool wantsToMove);
  void StartManoeuvre(SpiderController& s, eng::Vec2 goal, bool fromDetour = false);
  void StepManoeuvre(SpiderController& s);
  // The tutorial's prompts that a match never asks for; true when this step was one.
  bool FollowLesson(SpiderController& s);
  float lessonAt_ = 0;  // when the current jump, swing or shot began
  int lessonStep_ = 0;
};

}  // namespace sb
