#pragma once
// Which weapon family a hit on a creature came from, told to whoever keeps a tally (the
// autoplay's summary) without the weapons knowing who listens. A dealer opens a Scope
// around its damage calls; the creature's health reports every hit it takes with the
// family of the innermost open scope. Shots and blasts carry the family they were fired
// with, because their weapon may be thrown or gone by the time they land.
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace sb {

class SpiderController;

struct CreatureHit {
  SpiderController* attacker;  // none for a hazard
  SpiderController* victim;
  float damage;
  std::string_view family;  // the weapon's component class; empty when no dealer said
};

class DamageSource {
 public:
  class Scope {
   public:
    explicit Scope(std::string_view family) : previous_(current_) { current_ = family; }
    ~Scope() { current_ = previous_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    std::string_view previous_;
  };

  static std::string_view Current() { return current_; }
  static eng::Event<const CreatureHit&>& OnCreatureHit() {
    static eng::Event<const CreatureHit&> e;
    return e;
  }

 private:
  static inline std::string_view current_;
};

}  // namespace sb
