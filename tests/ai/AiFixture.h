#pragma once
// Shipped creatures on a floor with their brains: one computer creature and, where a
// test needs an opponent, the player's creature.
#include "creature/CreatureFixture.h"
#include "engine/assets/Assets.h"
#include "game/ai/SpiderBrain.h"
#include "game/ai/SpiderFightingHelper.h"
#include "game/ai/SpiderMoveHelper.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponManager.h"

namespace ai_test {

using eng::Vec2;

class AiScene : public creature_test::CreatureScene {
 protected:
  // A computer creature standing on the floor, brain on, at `level`.
  sb::SpiderController* Computer(Vec2 at, int level = 50) {
    sb::SpiderController* c = Standing(at);
    if (!c) return nullptr;
    c->SetBrain(true);
    Brain(c)->SetAIDifficult(level);
    Step();
    return c;
  }
  sb::SpiderController* Player(Vec2 at) {
    sb::SpiderController* c = Standing(at);
    if (c) c->IsPlayer = true;
    return c;
  }
  static sb::SpiderBrain* Brain(sb::SpiderController* c) { return c->GetComponentInChildren<sb::SpiderBrain>(true); }
  static sb::SpiderMoveHelper* Planner(sb::SpiderController* c) {
    return c->GetComponentInChildren<sb::SpiderMoveHelper>(true);
  }
  static sb::SpiderFightingHelper* HelperFor(sb::SpiderController* c, sb::WeaponType t) {
    for (auto* h : c->GetComponentsInChildren<sb::SpiderFightingHelper>(true))
      if (h->type == t) return h;
    return nullptr;
  }
  sb::Weapon* Loose(const char* templ, Vec2 at) {
    eng::Object* o = scene.Instantiate(eng::Assets::LoadTemplate(templ), eng::Vec3(at, 0));
    return o->GetComponent<sb::Weapon>();
  }
  sb::Weapon* Arm(sb::SpiderController* c, const char* templ) {
    sb::Weapon* w = Loose(templ, c->weaponManager->targetHold->transform.position().xy());
    c->weaponManager->EquipWeapon(w);
    Step();
    return w;
  }
  // A wall from the floor up, `height` tall, centred on x.
  eng::Object* Wall(float x, float height = 120) { return Box({x, height / 2}, {6, height}); }
};

}  // namespace ai_test
