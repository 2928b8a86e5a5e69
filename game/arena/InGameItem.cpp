/*
 * Takes a pick-up from its appearance to its removal. Awake arms it after a delay; the first
 * eligible touch disarms it, hands it to the taker, and starts the dissolve and a delayed destroy.
 * While enabled the item is listed in the scene's ItemsInPlay, even as it fades out, and taken()
 * tells such an item from one still to be had.
 */
#include "game/arena/InGameItem.h"

#include "engine/core/Scene.h"
#include "game/arena/ItemsInPlay.h"
#include "game/creature/PhaseInEffect.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(InGameItem)
SB_COMPONENT(SpawnItem)

void InGameItem::Awake() {
  _renderer = GetComponent<eng::SpriteRenderer>();
  _phaseInEffect = GetComponent<PhaseInEffect>();
  _canTake = false;
  Invoke(kCanTakeCall, kTakeableAfter, [this] { _canTake = true; });
}

void InGameItem::OnEnable() { ItemsInPlay::Of(*scene()).Add(this); }
void InGameItem::OnDisable() {
  // Looks the list up without creating it, so an item switching off never adds a new list to the
  // scene.
  if (auto* items = scene()->GetSystem<ItemsInPlay>()) items->Remove(this);
}

// The fade's own start would fade in at its default speed; the item's comes after it.
void InGameItem::Start() {
  if (_phaseInEffect) _phaseInEffect->StartPhasingIn(kPhaseInSpeed);
}

// The pointer leads into typeWithSpritesData and holds only until that vector changes.
const InGameItem::TypeWithSprite* InGameItem::EntryOf(ItemType t) const {
  const TypeWithSprite* found = nullptr;
  for (const TypeWithSprite& e : typeWithSpritesData)
    if (e.type == t) found = &e;
  return found;
}

std::string InGameItem::SpriteOf(ItemType t) const {
  const TypeWithSprite* e = EntryOf(t);
  return e ? e->sprite : std::string();
}

void InGameItem::SetType(ItemType t) {
  type = t;
  // Found here as well, so that a kind can be set before Awake has run.
  if (!_renderer) _renderer = GetComponent<eng::SpriteRenderer>();
  const TypeWithSprite* e = EntryOf(t);
  // The kind has changed by now; without an entry the item keeps its present picture and sound.
  if (!e) return;
  if (_renderer && !e->sprite.empty()) _renderer->sprite = e->sprite;
  if (auto* s = pickUpSound.get(); s && !e->sound.empty()) s->clip = e->sound;
}

void InGameItem::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!_canTake || !other) return;
  auto* taker = other->gameObject()->GetComponent<ITakeableItem>();
  if (!taker || !taker->CanTakeItem()) return;
  // Cleared first: a second creature touching in the same step finds it gone.
  _canTake = false;
  // Set before TakeItem, so the taker already sees the item as taken.
  taken_ = true;
  taker->TakeItem(this);
  if (auto* s = pickUpSound.get()) s->Play();
  if (_phaseInEffect) {
    // The fade-in may still be running, and it must not work against the dissolve.
    _phaseInEffect->StopPhaseIn();
    _phaseInEffect->StartDissolve(kDissolveSpeed);
  }
  // The object stays for 2 more seconds, which leaves time for the sound, the dissolve and the
  // effect started below.
  scene()->Destroy(gameObject(), kGoneAfter);
  if (auto* fx = pickUpFX.get()) fx->Play();
}

void SpawnItem::Awake() {
  _phaseInEffect = GetComponent<PhaseInEffect>();
  Invoke(kCanTakeCall, InGameItem::kTakeableAfter, [this] { canTake = true; });
}

void SpawnItem::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!canTake || !other || !other->gameObject()->GetComponent<ITakeableItem>()) return;
  canTake = false;
  if (_phaseInEffect && !_phaseInEffect->IsDissolving()) _phaseInEffect->StartDissolve(kDissolveSpeed);
  scene()->Destroy(gameObject(), InGameItem::kGoneAfter);
}

}  // namespace sb
