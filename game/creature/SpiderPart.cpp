#include "game/creature/SpiderPart.h"

#include "game/creature/SpiderController.h"
#include "game/creature/SpiderHealthSystem.h"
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

void SpiderPart::Impact(eng::Vec3 force, eng::Vec3, bool, SpiderController*) {
  if (_spiderController && _spiderController->IsImmortal()) return;
  if (_rigidbody2D) _rigidbody2D->AddForce(force.xy(), eng::ForceMode2D::Impulse);
}

void SpiderPart::Damage(float damage, eng::Vec3 force, eng::Vec3 point, bool stun, SpiderController* attacker,
                        bool, bool isTear) {
  if (_spiderController && _spiderController->IsImmortal()) return;
  if (!_health || _health->dead) return;
  if (damage > 1) Impact(force, point, stun, attacker);
  if (isHead) {
    if (attacker) attacker->stat.headshot += 1;
    damage *= 1.5f;
  }
  _health->Damage(damage, force * 0.1f, point, stun, attacker, isHead, isTear);
  getHit = true;
  if (auto* r = _renderer.get()) r->color = {1, 0, 0, r->color.a};
}

void SpiderPart::Update() {
  if (auto* r = _renderer.get()) r->color = eng::Color::Lerp(r->color, {1, 1, 1, r->color.a}, 0.05f);
}

bool SpiderPart::CanTakeItem() { return _spiderController && _spiderController->canTakeItem; }

void SpiderPart::TakeItem(Item* item) {
  if (_spiderController) _spiderController->TakeItem(item);
}

SB_COMPONENT(SpiderPart)

}  // namespace sb
