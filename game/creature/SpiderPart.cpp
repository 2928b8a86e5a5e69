/*
 * Each part takes its own push and hands an altered copy of the hit to the health on the main
 * body, so no health is kept here. An immortal creature ignores push and damage alike. A hit also
 * turns the sprite red, and Update lets it fade back to white.
 */
#include "game/creature/SpiderPart.h"

#include "game/creature/SpiderController.h"
#include "game/creature/SpiderHealthSystem.h"
#include "game/rules/CombatFeed.h"
#include "game/shared/Singleton.h"

namespace sb {

void SpiderPart::Fields(eng::FieldVisitor& v) {
  v("blood", blood);
  v("_renderer", _renderer);
  v("isHead", isHead);
}

void SpiderPart::Awake() {
  _spiderController = GetComponentInParent<SpiderController>();
  _health = _spiderController ? _spiderController->GetComponentInChildren<SpiderHealthSystem>(true) : nullptr;
  _rigidbody2D = GetComponent<eng::Rigidbody2D>();
}

void SpiderPart::Impact(const Hit& hit) {
  if (_spiderController && _spiderController->IsImmortal()) return;
  if (_rigidbody2D) _rigidbody2D->AddForce(hit.force.xy(), eng::ForceMode2D::Impulse);
}

void SpiderPart::Damage(const Hit& hit) {
  if (_spiderController && _spiderController->IsImmortal()) return;
  if (!_health || _health->dead) return;
  // A hit of 1 or less does not push the limb, though the body still receives its share below.
  if (hit.damage > 1) Impact(hit);
  // The body takes a tenth of the push the limb took; a head hit is a critical one.
  Hit body = hit;
  body.force = hit.force * 0.1f;
  // Replaces whatever the incoming hit said about being critical.
  body.isCritical = isHead;
  if (isHead) {
    if (hit.attacker) CombatFeed::Of(*scene()).ReportHeadHit(hit.attacker, &hit.attacker->stat);
    // A head hit of 20 reaches the health as 30.
    body.damage *= 1.5f;
  }
  _health->Damage(body);
  getHit = true;
  // Shown even when the health drops the hit as the second of its frame. Alpha is kept.
  if (auto* r = _renderer.get()) r->color = {1, 0, 0, r->color.a};
}

void SpiderPart::Update() {
  // Covers a twentieth of the remaining way each frame: green and blue go from 0 to 0.05, then to
  // 0.0975.
  if (auto* r = _renderer.get()) r->color = eng::Color::Lerp(r->color, {1, 1, 1, r->color.a}, 0.05f);
}

bool SpiderPart::CanTakeItem() { return _spiderController && _spiderController->canTakeItem; }

void SpiderPart::TakeItem(Item* item) {
  if (_spiderController) _spiderController->TakeItem(item);
}

SB_COMPONENT(SpiderPart)

}  // namespace sb
