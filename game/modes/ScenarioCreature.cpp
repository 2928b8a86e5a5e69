/*
 * Turns a creature spec into a live creature and stands between its parts and whoever steers it.
 * CheckSpec tests the template and skin without placing anything; Spawn repeats that test, makes
 * the creature, then applies skin, brain, statistics, level and aim before handing out the
 * wrapper. From then on the control methods pass presses and directions to the controller or its
 * weapon manager, and Read copies the state into a plain record. The creature can vanish while the
 * wrapper lives on, so the methods look the controller up afresh on each call and have an answer
 * for its absence.
 */
#include "game/modes/ScenarioCreature.h"

#include "engine/assets/Assets.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ai/AimHelper.h"
#include "game/ai/SpiderBrain.h"
#include "game/creature/SpiderController.h"
#include "game/creature/SpiderHealthSystem.h"
#include "game/creature/SpiderSkinController.h"
#include "game/creature/Stabilizer.h"
#include "game/creature/WebMaker.h"
#include "game/match/GameController.h"
#include "game/weapons/PickUpVacuum.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponManager.h"

namespace sb {

namespace {

// A record's numbers field by field, in its own order: the statistics as a line shows them.
class NumbersWriter final : public eng::FieldVisitor {
 public:
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  void Visit(const char* name, bool& v) override { Put(name, v); }
  void Visit(const char* name, int& v) override { Put(name, v); }
  void Visit(const char* name, int64_t& v) override { Put(name, v); }
  void Visit(const char* name, float& v) override { Put(name, v); }
  void Visit(const char* name, double& v) override { Put(name, v); }

 private:
  template <class T>
  void Put(const char* name, T v) {
    // A field without a name has no key to stand under, so it is left out.
    if (name) out[name] = v;
  }
};

// The cast is unchecked: it holds because Spawn stores nothing but a SpiderController in this
// reference. An empty reference gives null, which callers must test.
SpiderController* Controller(const eng::Ref<eng::Component>& c) { return static_cast<SpiderController*>(c.get()); }

// The match's spawn rules for health and speed by level: the player's creature is sturdier,
// the others are capped in speed.
void ApplyLevel(SpiderController& c, const ScenarioCreatureSpec& spec) {
  c.IsPlayer = spec.player;
  if (spec.player) {
    c.SetBaseHealth(GameController::PlayerBaseHealth(spec.level));
  } else {
    c.SetLimitVelocity(GameController::EnemyLimitVelocity(spec.level));
    c.SetBaseHealth(GameController::EnemyBaseHealth(spec.level));
    c.SetHealBarColor({1, 0, 0, 1});
  }
  // Comes last, once either branch has set the base health for the level.
  c.RestoreHealth(100);
}

}  // namespace

const char* ScenarioCreature::DefaultTemplate() { return SpiderController::kTemplate; }

// Returns at the first fault, template before skin, since the skins are read from the loaded
// template. `field` is written on a fault only and must not be null.
std::string ScenarioCreature::CheckSpec(const ScenarioCreatureSpec& spec, std::string* field) {
  const std::string t = spec.templateName.empty() ? std::string(DefaultTemplate()) : spec.templateName;
  eng::Object* tmpl = nullptr;
  try {
    tmpl = eng::Assets::LoadTemplate(t);
  } catch (const eng::AssetError& e) {
    *field = "template";
    return "no creature template \"" + t + "\" could be loaded (" + e.what() + ")";
  }
  if (!tmpl->GetComponent<SpiderController>()) {
    *field = "template";
    return "\"" + t + "\" is not a creature template";
  }
  auto* skins = tmpl->GetComponentInChildren<SpiderSkinController>(true);
  std::string known;
  // A template without a skin controller gives an empty list here, so any skin asked of it is a
  // fault.
  for (auto& s : skins ? skins->SkinSprites : std::vector<SpiderSkinSprite>{}) {
    if (s.skinName == spec.skin) return {};
    known += (known.empty() ? "" : ", ") + s.skinName;
  }
  *field = "skin";
  // With skins "a" and "b" on the template, asking for "c" reads: unknown skin "c" (a, b). With no
  // skins the bracket is dropped.
  return "unknown skin \"" + spec.skin + "\"" + (known.empty() ? std::string() : " (" + known + ")");
}

bool ScenarioCreature::HasBrain() { return true; }

// The wrapper does not own the creature: dropping the returned pointer leaves the object in the
// scene. `error` may be null for a failed check, which is then reported by the null result alone.
std::unique_ptr<ScenarioCreature> ScenarioCreature::Spawn(eng::Scene& scene, const ScenarioCreatureSpec& spec,
                                                          std::string* error) {
  std::string field;
  std::string problem = CheckSpec(spec, &field);
  if (!problem.empty()) {
    if (error) *error = problem;
    return nullptr;
  }
  const std::string t = spec.templateName.empty() ? std::string(DefaultTemplate()) : spec.templateName;
  SpiderController* c = SpiderController::Spawn(scene, t, spec.position, error);
  if (!c) return nullptr;
  if (!spec.id.empty()) c->gameObject()->name = spec.id;
  c->SetSkin(spec.skin);
  c->SetBrain(spec.brain);
  // Starts the record from its defaults, whatever the steps above left in it.
  c->stat = GameplayStat{};
  ApplyLevel(*c, spec);
  // As the match does: the player's creature aims perfectly, a computer one by its level.
  if (auto* aim = c->GetComponent<AimHelper>()) aim->SetAccurate(spec.player ? 100 : spec.level);
  if (spec.brain) {
    if (auto* brain = c->GetComponentInChildren<SpiderBrain>(true)) {
      // The difficulty is set before the fight starts, so the brain never begins at another level.
      // A creature without a brain component is simply left as it is.
      brain->SetAIDifficult(spec.level);
      brain->StartFighting();
    }
  }
  auto out = std::make_unique<ScenarioCreature>();
  out->root_ = c->gameObject();
  out->controller_ = c;
  return out;
}

void ScenarioCreature::OnMove(eng::Vec2 value) {
  if (auto* c = Controller(controller_)) c->OnMove(value);
}

void ScenarioCreature::OnJump(bool isPress) {
  if (auto* c = Controller(controller_)) c->OnJump(isPress);
}

void ScenarioCreature::OnFire(bool isPress) {
  if (auto* c = Controller(controller_); c && c->weaponManager) c->weaponManager->OnFire(isPress);
}

void ScenarioCreature::OnPickup(bool isPress) {
  SpiderController* c = Controller(controller_);
  if (!c || !c->weaponManager) return;
  // The button reaches the hand first, then the vacuum, which reads what the hand made of it.
  c->weaponManager->OnEquip(isPress);
  for (auto* v : c->GetComponentsInChildren<PickUpVacuum>(true)) v->OnEquip(isPress);
}

// Only the direction counts, not its length: [2, 0] and [1, 0] aim alike.
void ScenarioCreature::Aim(eng::Vec2 direction) {
  if (auto* c = Controller(controller_); c && c->weaponManager) c->weaponManager->AimDirection(direction.Normalized());
}

// All refusals come before anything is touched, so on false the weapon still lies where it was.
bool ScenarioCreature::Give(Weapon* weapon) {
  SpiderController* c = Controller(controller_);
  if (!weapon || !c || !c->weaponManager || c->weaponManager->equippedWeapon) return false;
  WeaponManager& hand = *c->weaponManager;
  // A hand without a hold point falls back to the creature's own position.
  eng::Vec2 at = hand.targetHold ? hand.targetHold->transform.position().xy() : c->GetPosition();
  weapon->transform()->SetPosition(at);
  // The physics body is moved along with the transform, so that the two agree on the place before
  // the weapon is equipped.
  if (weapon->rb2D) weapon->rb2D->SetPosition(at);
  hand.EquipWeapon(weapon);
  return true;
}

// A creature that is gone reads as dead, with the rest at its defaults: weapon id -1, no
// ammunition and an empty statistics object. For a live one, missing parts (body, stabilizer,
// health, web maker) likewise leave zeros or false instead of failing.
CreatureReading ScenarioCreature::Read() const {
  CreatureReading r;
  SpiderController* c = Controller(controller_);
  if (!c) {
    r.dead = true;
    return r;
  }
  r.position = c->GetPosition();
  r.velocity = c->body ? c->body->velocity() : eng::Vec2{};
  r.grounded = c->IsGrounded();
  if (c->bodyStabilizer) {
    r.heightFromGround = c->bodyStabilizer->heightFromGround();
    r.currentRotationOffset = c->bodyStabilizer->currentRotationOffset;
  }
  r.health = c->health ? c->health->CurrentHealth() : 0;
  r.dead = c->IsDead();
  r.webConnected = c->webMaker && c->webMaker->WebConnected();
  if (Weapon* w = c->GetCurrentWeapon()) {
    r.weaponId = w->WeaponIdentifier.weaponId;
    r.weaponName = w->WeaponIdentifier.weaponName;
    r.ammo = w->CurrentAmmo();
  }
  NumbersWriter w;
  c->stat.Fields(w);
  // The writer is finished with here, so its object is moved rather than copied.
  r.stat = std::move(w.out);
  return r;
}

eng::Vec2 ScenarioCreature::UpDirection() const {
  SpiderController* c = Controller(controller_);
  // Without a creature the answer is the world's up, so callers still get a usable unit direction.
  return c ? c->GetUpDirection() : eng::Vec2{0, 1};
}

bool ScenarioCreature::Alive() const { return static_cast<bool>(controller_); }

eng::Transform* ScenarioCreature::Body() const {
  SpiderController* c = Controller(controller_);
  if (!c) return nullptr;
  // Prefers the transform of the physics body, the same one whose velocity Read reports, and falls
  // back to the controller's own.
  return c->body ? c->body->transform() : c->transform();
}

}  // namespace sb
