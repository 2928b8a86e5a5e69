#pragma once
// A hittable limb segment (or the head): takes the hit on itself and passes it on to
// the creature's health, weighting head hits; lets buff items reach the creature.
#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shared/Interfaces.h"

namespace sb {

class SpiderHealthSystem;

class SpiderPart : public eng::Behaviour, public IDamageable, public ITakeableItem {
 public:
  SpiderController* _spiderController = nullptr;  // found above
  SpiderHealthSystem* _health = nullptr;
  eng::Rigidbody2D* _rigidbody2D = nullptr;
  eng::Ref<eng::ParticleSystem> blood;
  eng::Ref<eng::SpriteRenderer> _renderer;
  bool getHit = false;
  bool isHead = false;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  void Impact(const Hit& hit) override;
  void Damage(const Hit& hit) override;
  SpiderController* Spider() override { return _spiderController; }
  bool IsMain() override { return false; }
  bool CanTakeItem() override;
  void TakeItem(Item* item) override;
  void Disintegrate() {}
};

}  // namespace sb
