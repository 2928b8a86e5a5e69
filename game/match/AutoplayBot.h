#pragma once
// The player of headless matches. It thinks with the same brain, movement planner and
// fighting helpers as the computer creatures (the player's creature carries them too,
// switched off), but catches every button press they make and makes it itself through
// what a person's input uses: the creature's OnMove and OnJump, the weapon hand's and
// the vacuum's OnEquip, the hand's OnFire and its aim. It presses only while the match
// has handed it the controls.
#include "engine/core/Object.h"
#include "game/ai/AiOrders.h"
#include "game/match/GameplayStat.h"

namespace sb {

class SpiderController;
class SpiderBrain;
class SpiderMoveHelper;

class AutoplayBot : public eng::Behaviour {
 public:
  // The bot plays as well as the best computer creature; the match's level shapes only
  // its opponents.
  static constexpr int kBotLevel = 100;
  // Walking this long without getting this far: hop or swing over what is in the way.
  static constexpr float kStuckCheck = 2;
  static constexpr float kStuckDistance = 20;
  static constexpr float kHopToSwing = 0.35f;

  // Connects the bot to the match's input switch.
  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;

  SpiderController* controlled() const;
  // What the player's creature has done in the current match, kept past its end: the
  // creature may be gone by the time the match is reported.
  const GameplayStat& matchStat() const { return stat_; }

 private:
  eng::Ref<eng::Component> spider_;
  eng::Ref<eng::Component> brain_;
  AiOrders orders_;
  GameplayStat stat_;
  eng::Vec2 sample_;
  float sampleAt_ = 0;
  int stuckCount_ = 0;
  void TakeOver(SpiderController* s);
  void Release();
  void Unstick(SpiderController& s);
  eng::Sequence HopAndSwing(SpiderMoveHelper* mh, eng::Vec2 direction);
  SpiderBrain* brain() const;
};

}  // namespace sb
