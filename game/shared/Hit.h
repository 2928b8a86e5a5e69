#pragma once
// One hit, as a weapon, blast, beam, blade or hazard hands it to whatever it touches.
// The same value goes from the dealer to the limb, from the limb to the creature's
// health, and out to whoever listens to the scene's combat feed.
#include <string_view>

#include "engine/core/Math.h"

namespace sb {

class SpiderController;

struct Hit {
  float damage = 0;        // ignored by a push (Impact)
  eng::Vec3 force;         // the push, in the direction of the hit
  eng::Vec3 point;         // where it landed
  SpiderController* attacker = nullptr;  // none for a hazard or a stray
  std::string_view family;  // the dealer's weapon family (its component class); empty for none
  bool stun = false;
  bool isCritical = false;  // a head hit: shown in red
  bool isTear = false;      // tears the body: blood flies

  // For hits made in one line: Hit::Of(10).From(attacker).Pushing({0, 300, 0}).Stunning().
  static Hit Of(float damage) {
    Hit h;
    h.damage = damage;
    return h;
  }
  Hit& Pushing(eng::Vec3 f) { force = f; return *this; }
  Hit& At(eng::Vec3 p) { point = p; return *this; }
  Hit& From(SpiderController* a) { attacker = a; return *this; }
  Hit& OfFamily(std::string_view f) { family = f; return *this; }
  Hit& Stunning() { stun = true; return *this; }
  Hit& Critical() { isCritical = true; return *this; }
  Hit& Tearing() { isTear = true; return *this; }
};

}  // namespace sb
