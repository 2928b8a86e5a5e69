/*
 * Hits come in through Damage, which passes the push to Impact, lowers the health and calls Die at
 * zero; Disintegrate is a second way to die, without a blast. Both deaths set dead before they
 * announce themselves through OnSpiderDie, and that flag turns away later hits and a second death.
 * Health changes go through SetCurrentHealth, which clamps them and informs the health bar through
 * OnHealthChange. The physics step slows a body that is too fast and kills a creature that stays
 * stuck inside the world.
 */
#include "game/creature/SpiderHealthSystem.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/control/CameraEffects.h"
#include "game/creature/HealthBar.h"
#include "game/creature/PhaseInEffect.h"
#include "game/creature/SpiderController.h"
#include "game/creature/SpiderSkinController.h"
#include "game/creature/Stabilizer.h"
#include "game/creature/TextShowDamage.h"
#include "game/creature/WebMaker.h"
#include "game/rules/CombatFeed.h"
#include "game/rules/IWeaponHand.h"
#include "game/rules/MatchRules.h"
#include "game/shared/Singleton.h"

namespace sb {

using eng::Vec2;
using eng::Vec3;


// State that belongs to a running match, such as dead, stunned and attacker, is left out.
void SpiderHealthSystem::Fields(eng::FieldVisitor& v) {
  v("baseHeal", baseHeal);
  v("_currentHealth", _currentHealth);
  v("bloodExplosion", bloodExplosion);
  v("bloodTear", bloodTear);
  v("stunnedParticleSystem", stunnedParticleSystem);
  v("rootObject", rootObject);
  v("deathSound", deathSound);
  v("spawnSound", spawnSound);
  v("webMaker", webMaker);
  v("worldLayers", worldLayers);
  v("_healthBar", _healthBar);
  v("legHandRenderers", legHandRenderers);
  v("bodyRenderers", bodyRenderers);
  v("_textShowDamage", _textShowDamage);
  v("maxVelocity", maxVelocity);
  v("fixedJointHand", fixedJointHand);
}

// Runs in Awake and again in Start. Controller and stabilizer are sought on the root object, but
// the body on this very object, since hits push the main body.
void SpiderHealthSystem::FindParts() {
  eng::Object* root = rootObject ? rootObject.get() : gameObject();
  _stabilizer = root->GetComponent<Stabilizer>();
  _spiderController = root->GetComponent<SpiderController>();
  _body = GetComponent<eng::Rigidbody2D>();
}

void SpiderHealthSystem::Awake() { FindParts(); }

void SpiderHealthSystem::Start() {
  FindParts();
  if (auto* s = spawnSound.get()) s->Play();
  if (auto* bar = _healthBar.get()) healthBarLink_ = OnHealthChange.Subscribe([bar](float p) { bar->SetHeal(p); });
}

void SpiderHealthSystem::OnDestroy() { healthBarLink_.Reset(); }

// Worked out anew on each call, so a changed multiplier counts at once: a baseHeal of 100 with a
// multiplier of 1.5 gives 150. The current health is not rescaled with it.
float SpiderHealthSystem::MaxHealth() const {
  return _spiderController ? baseHeal * _spiderController->GetTotalHealthMultiply() : baseHeal;
}

void SpiderHealthSystem::SetCurrentHealth(float value) {
  float max = MaxHealth();
  _currentHealth = eng::Mathf::Clamp(value, 0.f, max);
  // Listeners get a percentage, not points: 75 of 150 goes out as 50. A maximum of zero sends 0
  // instead of dividing by it.
  OnHealthChange.Invoke(max > 0 ? _currentHealth / max * 100 : 0.f);
}

void SpiderHealthSystem::RestoreHealth(float percent) { SetCurrentHealth(percent / 100 * MaxHealth()); }

void SpiderHealthSystem::SetHealBarColor(eng::Color color) {
  if (auto* bar = _healthBar.get()) bar->SetColor(color);
}

// All hits between two of these calls share one damage and one impact; here both gates open again.
void SpiderHealthSystem::LateUpdate() {
  if (dead) return;
  damageThisFrame = false;
  impactThisFrame = false;
}

// The stabilizer's scan can only rule a hit out. When it is stale or finds something near, the ray
// decides.
bool SpiderHealthSystem::InsideWorld() const {
  if (!_body) return false;
  constexpr float kReach = 0.01f;
  const Vec2 p = _body->position();
  // Nothing near the body in this step's grounded check: the short ray cannot meet anything.
  if (const Stabilizer::GroundScan* s = _stabilizer ? _stabilizer->FreshScan(p, worldLayers) : nullptr)
    if (s->NothingWithin(kReach)) return false;
  return static_cast<bool>(eng::Physics2D::Raycast(p, {0, 1}, kReach, worldLayers, false));
}

void SpiderHealthSystem::FixedUpdate() {
  if (!_body) return;
  if (!dead && InsideWorld()) {
    // Still inside after two seconds: the creature cannot get out by itself. It dies like
    // any other death, so whoever waits for it (the match above all) hears of it.
    Invoke(kCheckStuckCall, 2, [this] {
      // Tests again at the end of the wait, since the creature may have died or got out in the
      // meantime.
      if (!dead && InsideWorld()) Die({}, nullptr);
    });
  }
  Vec2 v = _body->velocity();
  // Closes half the gap to the limit per step instead of cutting the speed at once: with a limit
  // of 1000, a speed of 1400 falls to 1200, then to 1100.
  if (v.Length() > maxVelocity) _body->SetVelocity(v + (v.Normalized() * maxVelocity - v) * 0.5f);
}

void SpiderHealthSystem::Impact(const Hit& hit) {
  // The remains take no hit, whichever way the creature died.
  if (dead || impactThisFrame) return;
  impactThisFrame = true;
  // A push that names no attacker keeps the last one, whom Disintegrate credits with the kill.
  if (hit.attacker) attacker = hit.attacker;
  if (auto* w = webMaker.get()) w->DisconnectWeb();
  float now = eng::Time::time();
  // Hits less than 0.06 seconds apart share one vibration. The starting value of -1 lets a hit at
  // time zero through.
  if (_spiderController && _spiderController->IsPlayer && now > lastTimeVibration + 0.06f &&
      MatchRules::Of(*scene()).vibration) {
    eng::Haptics::Vibrate();
    lastTimeVibration = now;
  }
  // A limb hit of force 100 arrives from SpiderPart as 10 and, times 20, pushes the body with 200.
  if (_body) _body->AddForce(hit.force.xy() * 20, eng::ForceMode2D::Impulse);
}

// The first hit of a frame wins and later ones are dropped, even stronger ones.
void SpiderHealthSystem::Damage(const Hit& hit) {
  if (dead || damageThisFrame) return;
  damageThisFrame = true;
  SpiderController* by = hit.attacker;
  const float damage = hit.damage;
  const Vec3 force = hit.force;
  // Set even when null, unlike in Impact, so damage from no one clears the credit for a later
  // dissolve.
  attacker = by;
  // Impact has its own gate: if a push already came this frame, this one is skipped but the damage
  // below still counts.
  Impact(hit);
  Vec3 at = transform()->position();
  eng::Color skin = eng::Color::White();
  if (_spiderController && _spiderController->spiderSkinController)
    skin = _spiderController->spiderSkinController->spiderColor;
  if (hit.isTear && bloodTear) {
    auto* tear = scene()->Instantiate(bloodTear.get(), at, Vec2::SignedAngle({1, 0}, force.xy()));
    tear->main.startColor = skin;
    // One particle for every 6 points really lost: 45 damage at 30 health gives 30 / 6 = 5. It
    // must be read before the health is lowered below.
    int n = static_cast<int>(eng::Mathf::Clamp(damage, 0.f, _currentHealth) / 6);
    if (!tear->emission.bursts.empty()) tear->emission.bursts[0].count = n;
    tear->Play();
  }
  if (_textShowDamage && MatchRules::Of(*scene()).showDamage) {
    auto* text = scene()->Instantiate(_textShowDamage.get(), at);
    text->SetText(static_cast<int>(damage), at, force.xy().Normalized(),
                  hit.isCritical ? eng::Color{1, 0.15f, 0.1f, 1} : eng::Color::White());
  }
  SetCurrentHealth(_currentHealth - damage);
  // Carries the full damage, even beyond the health that was left, and goes out before the death
  // it may cause.
  CombatFeed::Of(*scene()).ReportHit({by, by ? &by->stat : nullptr, _spiderController, damage, hit.family});
  // No blast force is passed on, as Impact has already given the body its push.
  if (_currentHealth <= 0) Die({}, by);
  // One second of stun per 1000 units of force, so 2500 stuns for 2.5 seconds.
  if (hit.stun) StunSpider(force.Length() / 1000);
}

void SpiderHealthSystem::Die(Vec3 force, SpiderController* by) {
  if (dead) return;
  if (by) by->OnGetKill(_spiderController);
  // Set before the weapon, outfit and listeners are dealt with, so that a call they lead back here
  // returns at once.
  dead = true;
  SetCurrentHealth(0);
  if (auto* s = deathSound.get()) {
    s->pitch = eng::Random::Range(0.8f, 1.2f);
    s->Play();
  }
  // Weapon and outfit go before ExplodeInDirection, which changes every body and collider still
  // under the root.
  DropWeapon();
  if (_spiderController) _spiderController->UnEquipEquipmentAll();
  ExplodeInDirection(force);
  // Comes last: listeners find the creature already taken apart, though its root stays for another
  // 2.5 seconds.
  if (_spiderController) _spiderController->OnSpiderDie.Invoke(_spiderController, by);
}

void SpiderHealthSystem::ExplodeInDirection(Vec3 explosionForce) {
  if (CameraEffects* fx = CameraEffects::Of(*scene())) {
    fx->DoChromaticAberration(kBreakAberration, kBreakAberrationFade);
    fx->DoScreenShake(kBreakShakeAmplitude, kBreakShakeFrequency);
  }
  // Drops the waiting stuck check and end of stun, which have nothing left to do on the remains.
  CancelInvoke();
  for (auto& r : bodyRenderers)
    if (auto* p = r.get()) p->Disable();
  if (_spiderController) {
    _spiderController->ForceRunAnimation();
    _spiderController->SetEnabled(false);
  }
  if (_stabilizer) _stabilizer->SetEnabled(false);
  // Cuts the hinges on this object and the listed hand joints; hinges on other objects are not
  // touched here.
  for (auto* hinge : gameObject()->GetComponents<eng::HingeJoint2D>()) hinge->SetEnabled(false);
  for (auto& j : fixedJointHand)
    if (auto* joint = j.get()) joint->SetEnabled(false);
  eng::Object* root = rootObject ? rootObject.get() : gameObject();
  for (auto* rb : root->GetComponentsInChildren<eng::Rigidbody2D>(true)) {
    rb->gravityScale = 1;
    rb->drag = 1;
    // Must come before the push, as a static or kinematic body does not respond to forces. Each
    // body then gets its own random share, from none to all, so the parts scatter.
    rb->SetBodyType(eng::RigidbodyType2D::Dynamic);
    rb->AddForce(explosionForce.xy() * eng::Random::Range(0.f, 1.f), eng::ForceMode2D::Impulse);
  }
  int worldOnly = eng::Layers::NameToLayer("WorldOnly");
  for (auto* c : root->GetComponentsInChildren<eng::Collider2D>(true)) c->gameObject()->layer = worldOnly;
  if (bloodExplosion) {
    auto* blood = scene()->Instantiate(bloodExplosion.get(), transform()->position(), transform()->rotation());
    if (_spiderController && _spiderController->spiderSkinController)
      blood->main.startColor = _spiderController->spiderSkinController->spiderColor;
    blood->Play();
  }
  StartCoroutine(FadeLimbs());
  // Pins the main body again. It has to follow the loop above, which made it dynamic along with
  // the rest.
  if (_body) _body->SetBodyType(eng::RigidbodyType2D::Static);
  scene()->Destroy(root, 2.5f);
}

// Begins two seconds after the blast, half a second before the root is destroyed.
eng::Sequence SpiderHealthSystem::FadeLimbs() {
  co_await eng::WaitForSeconds{2};
  for (auto& r : legHandRenderers)
    if (auto* p = r.get()) p->StartDissolve(4);
}

// Leaves the creature in one piece: it is frozen and dissolves where it is, with no blast and no
// loosened joints. The kill goes to the attacker stored by the last hit.
void SpiderHealthSystem::Disintegrate(bool) {
  if (dead) return;
  SpiderController* by = attacker.get();
  // A dissolve counts as a kill, never as one by weapon kind or in the air.
  if (by) CombatFeed::Of(*scene()).ReportKill({by, &by->stat, _spiderController, std::nullopt, false});
  dead = true;
  SetCurrentHealth(0);
  DropWeapon();
  if (_spiderController) _spiderController->UnEquipEquipmentAll();
  if (_spiderController) _spiderController->OnSpiderDie.Invoke(_spiderController, by);
  if (_spiderController) _spiderController->Freeze(false);
  eng::Object* root = rootObject ? rootObject.get() : gameObject();
  for (auto* p : root->GetComponentsInChildren<PhaseInEffect>(true)) p->StartDissolve(4);
  scene()->Destroy(root, 4);
}

void SpiderHealthSystem::DropWeapon() {
  if (IWeaponHand* hand = _spiderController ? _spiderController->Hand() : nullptr) hand->UnEquipWeapon();
}

Vec2 SpiderHealthSystem::GetPosition() { return _body ? _body->position() : transform()->position().xy(); }

void SpiderHealthSystem::Teleport(Vec2 position, Vec2 forceDirection, Vec2 telegatePos) {
  if (_spiderController) _spiderController->Teleport(position, forceDirection, telegatePos);
}

void SpiderHealthSystem::StunSpider(float time) {
  // A new stun replaces the running one, even a longer one: with 3 seconds left, a stun of 1
  // second ends after 1.
  CancelInvoke(kRemoveStunCall);
  stunned = true;
  if (_stabilizer) {
    _stabilizer->_stunned = true;
    // The stabilizer skips its step while stunned, so without this call the ground gravity it set
    // last would stay.
    _stabilizer->SetMidAirGravity();
  }
  if (_spiderController) _spiderController->_stunned = true;
  if (auto* p = stunnedParticleSystem.get()) p->Play();
  Invoke(kRemoveStunCall, time, [this] { RemoveStun(); });
}

void SpiderHealthSystem::RemoveStun() {
  // After a blast the stabilizer has to stay off, and the code below would switch it on again.
  if (dead) return;
  if (_stabilizer) {
    _stabilizer->SetEnabled(true);
    _stabilizer->_stunned = false;
    _stabilizer->SetMidAirGravity();
  }
  if (_spiderController) _spiderController->_stunned = false;
  if (auto* p = stunnedParticleSystem.get()) p->Stop();
  stunned = false;
}

SB_COMPONENT(SpiderHealthSystem)

}  // namespace sb
