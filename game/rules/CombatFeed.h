#pragma once
// What happens between the creatures of a scene, as the creatures report it: every hit a
// creature's health takes, every head hit and every death. The scene's feed is made when
// first asked for and lives as long as its scene.
//
// The match statistics are counted from this feed (its first listener, made with it):
// damage and head hits into the attacker's record, kills with what the killer held and
// whether it was off the ground. Whoever else keeps a tally subscribes beside it.
#include <optional>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "game/shared/WeaponType.h"

namespace sb {

class SpiderController;
struct GameplayStat;

struct CreatureHit {
  SpiderController* attacker = nullptr;  // none for a hazard
  GameplayStat* attackerStat = nullptr;  // the attacker's match record, when it has one
  SpiderController* victim = nullptr;
  float damage = 0;          // as the health took it
  std::string_view family;   // the dealer's weapon family; empty when nobody said
};

struct CreatureKill {
  SpiderController* killer = nullptr;  // none: nobody is credited
  GameplayStat* killerStat = nullptr;
  SpiderController* victim = nullptr;
  // What the killer held, for the kills counted by weapon kind; none when that kind of
  // death counts only as a kill (a dissolve), or the hand was empty.
  std::optional<WeaponType> heldWeapon;
  bool killerInAir = false;
};

class CombatFeed : public eng::SceneSystem {
 public:
  CombatFeed();
  static CombatFeed& Of(eng::Scene& scene);

  // Raised by the creatures; each first counts the statistics, then tells the listeners.
  void ReportHit(const CreatureHit& hit);
  void ReportHeadHit(SpiderController* attacker, GameplayStat* attackerStat);
  void ReportKill(const CreatureKill& kill);

  eng::Event<const CreatureHit&> OnCreatureHit;
  eng::Event<const CreatureKill&> OnCreatureKill;

 private:
  eng::Subscription hitCount_, killCount_;
};

}  // namespace sb
