/*
 * An IN gate detects the traveller and passes it to the PortalController above it, which moves it
 * using its own two gate references.
 */
#include "game/arena/Portal.h"

#include "game/shared/Interfaces.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(Portal)
SB_COMPONENT(PortalController)

void Portal::OnTriggerEnter2D(eng::Collider2D* other) {
  // Ignoring OUT gates keeps a traveller that arrives in one from being sent on again.
  if (type != PortalType::IN || !other) return;
  auto* traveller = other->gameObject()->GetComponent<ITeleportable>();
  if (!traveller) return;
  if (auto* pair = GetComponentInParent<PortalController>()) pair->Teleport(*traveller);
}

void PortalController::Teleport(ITeleportable& traveller) {
  Portal* in = inGate.get();
  Portal* out = outGate.get();
  if (!in || !out) return;
  if (auto* s = teleSound.get()) s->Play();
  traveller.Teleport(out->transform()->position().xy(), out->transform()->up(), in->transform()->position().xy());
}

}  // namespace sb
