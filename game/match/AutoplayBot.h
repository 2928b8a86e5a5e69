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

class AutoplayBot : public eng::Behaviour {
 public:
  // The bot plays as well as the best computer creature; the match's level shapes only
  // its opponents.
  static constexpr int kBotLevel = 100;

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
  void TakeOver(SpiderController* s);
  void Release();
  SpiderBrain* brain() const;
};

}  // namespace sb
