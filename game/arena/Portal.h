#pragma once
// One-way portals: a pair of gates under a PortalController. A creature whose body enters
// the IN gate comes out of the OUT gate, pushed along the OUT gate's up; entering the
// OUT gate does nothing, and nothing but a creature is moved.
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"

namespace sb {

class ITeleportable;

enum class PortalType { IN = 0, OUT = 1 };

}  // namespace sb

template <>
struct eng::EnumNames<sb::PortalType> {
  static constexpr const char* list[] = {"IN", "OUT"};
  static constexpr const char* const* names = list;
  static constexpr int count = 2;
};

namespace sb {

class Portal : public eng::Behaviour {
 public:
  PortalType type = PortalType::IN;

  // Content names the field "portalType": "type" names the component.
  void Fields(eng::FieldVisitor& v) override { v("portalType", type); }
  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

class PortalController : public eng::Behaviour {
 public:
  eng::Ref<Portal> inGate, outGate;
  eng::Ref<eng::AudioSource> teleSound;

  void Fields(eng::FieldVisitor& v) override {
    v("inGate", inGate);
    v("outGate", outGate);
    v("teleSound", teleSound);
  }
  // Sends `traveller` from the IN gate to the OUT gate.
  void Teleport(ITeleportable& traveller);
};

}  // namespace sb
