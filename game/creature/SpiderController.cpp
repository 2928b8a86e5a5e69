/*
 * OnMove stores a direction and a press in OnJump queues a jump; FixedUpdate turns both into
 * physics, with ground force and a jump while upright on the ground, air control and a web shot
 * otherwise. The Stabilizer supplies the grounded state and the ground direction that this choice
 * and the forces rest on. Outfits and items only change multipliers, which the movement code reads
 * when it applies a force. Freezing makes the bodies static and halts the step, and teleporting is
 * built on it. Ground queries share a small cache that lasts as long as the physics world is
 * unchanged.
 */
#include "game/creature/SpiderController.h"

#include <cmath>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Tween.h"
#include "game/creature/ArrowDirection.h"
#include "game/creature/HealthBar.h"
#include "game/creature/SpiderHealthSystem.h"
#include "game/creature/SpiderParticle.h"
#include "game/creature/SpiderSkinController.h"
#include "game/creature/Stabilizer.h"
#include "game/creature/WebMaker.h"
#include "game/rules/CombatFeed.h"
#include "game/rules/IWeaponHand.h"
#include "game/rules/MatchRules.h"
#include "game/shared/Singleton.h"

namespace sb {

using eng::Vec2;

namespace {
// Hashed once at start-up, so the physics step hands the animator integers instead of strings.
const int kMovement = eng::Animator::StringToHash("Movement");
const int kMovementSpeed = eng::Animator::StringToHash("Movement_Speed");
const int kGrounded = eng::Animator::StringToHash("Grounded");
const int kHanging = eng::Animator::StringToHash("Hanging");
const int kRappelling = eng::Animator::StringToHash("Rappelling");
const int kJump = eng::Animator::StringToHash("Jump");

// An empty slot adds 0. The member pointer picks the bonus, so one helper serves all the totals
// below.
float Sum(const std::optional<EquipmentProperty>& p, float EquipmentProperty::*field) { return p ? (*p).*field : 0.f; }
}  // namespace

// A failed load and a template without this component both end in nullptr, with the reason in
// `error` when the caller passed one. The component is checked before anything is put in the
// scene.
SpiderController* SpiderController::Spawn(eng::Scene& scene, const std::string& templatePath, Vec2 position,
                                          std::string* error) {
  eng::Object* tmpl = nullptr;
  try {
    tmpl = eng::Assets::LoadTemplate(templatePath);
  } catch (const eng::AssetError& e) {
    if (error) *error = e.what();
    return nullptr;
  }
  if (!tmpl || !tmpl->GetComponent<SpiderController>()) {
    if (error) *error = templatePath + " is not a creature template";
    return nullptr;
  }
  // The root stays at the origin of the template's layout; the parts move with it.
  eng::Object* o = scene.Instantiate(tmpl, eng::Vec3(position, 0));
  return o->GetComponent<SpiderController>();
}


void SpiderController::Fields(eng::FieldVisitor& v) {
  v("spiderParticle", spiderParticle);
  v("spiderSkinController", spiderSkinController);
  v("spiderBrain", spiderBrain);
  v("webMaker", webMaker);
  v("bodyAnimator", bodyAnimator);
  v("worldLayerMask", worldLayerMask);
  v("body", body);
  v("movementForce", movementForce);
  v("airControlForce", airControlForce);
  v("jumpForce", jumpForce);
  v("jumpSound", jumpSound);
  v("aimPosition", aimPosition);
  v("canTakeItem", canTakeItem);
  v("speedUpAmountIncreaseByTakeItem", speedUpAmountIncreaseByTakeItem);
  v("jumpAmountIncreaseByTakeItem", jumpAmountIncreaseByTakeItem);
  v("equipEquipmentSound", equipEquipmentSound);
  v("_arrowDirection", _arrowDirection);
  v("IsPlayer", IsPlayer);
}

// The bodies are gathered once, here. Freeze, DeFreeze and the push at the end of a teleport go
// through this list, so a body added later would be left out of them.
void SpiderController::Awake() {
  bodyStabilizer = GetComponent<Stabilizer>();
  health = GetComponentInChildren<SpiderHealthSystem>(true);
  hand_ = GetComponentInChildren<IWeaponHand>(true);
  weaponManager = hand_ ? hand_->Manager() : nullptr;
  rigids = GetComponentsInChildren<eng::Rigidbody2D>(true);
  stat = GameplayStat{};
}

// ---- outfits

float SpiderController::GetTotalHealthMultiply() const {
  auto f = &EquipmentProperty::healthIncreasePercent;
  // Percentages are added before they multiply: a hat of 10 and shoes of 5 give 1.15.
  return 1 + (Sum(equipingHat, f) + Sum(equipingCoat, f) + Sum(equipingGloves, f) + Sum(equipingShoes, f)) / 100;
}
float SpiderController::GetTotalDamageMultiplyPercent() const {
  auto f = &EquipmentProperty::damageIncreasePercent;
  return 1 + (Sum(equipingHat, f) + Sum(equipingCoat, f) + Sum(equipingGloves, f) + Sum(equipingShoes, f)) / 100;
}
float SpiderController::GetTotalMoveSpeedMultiply() const {
  auto f = &EquipmentProperty::moveSpeedIncreasePercent;
  // The move bonus counts double here: 10 percent in total gives 1.2, while the jump total below
  // makes 1.1 of the same 10.
  return 1 + 2 * (Sum(equipingHat, f) + Sum(equipingCoat, f) + Sum(equipingGloves, f) + Sum(equipingShoes, f)) / 100;
}
float SpiderController::GetTotalJumpSpeedIncreasePercent() const {
  // Outfits have no jump bonus of their own: the move-speed bonus serves both.
  auto f = &EquipmentProperty::moveSpeedIncreasePercent;
  return 1 + (Sum(equipingHat, f) + Sum(equipingCoat, f) + Sum(equipingGloves, f) + Sum(equipingShoes, f)) / 100;
}

// ---- the physics step

void SpiderController::FixedUpdate() {
  if (_stunned || freeze || !bodyStabilizer || !body) return;
  Stabilizer& st = *bodyStabilizer;
  // Landing lets go of the web before the connection is read, so the hanging flags follow the
  // state after the release.
  if (st.grounded && webMaker) webMaker->DisconnectWeb();
  bool hanging = webMaker && webMaker->WebConnected();
  SetAnim(kHanging, hanging);
  SetAnim(kRappelling, hanging);
  SetAnim(kGrounded, st.grounded);

  // OnJump makes the same test, and the two must agree on what upright means. Being upright on the
  // ground clears the double jump's wait, count and queued press, so the next time in the air
  // starts afresh.
  bool upright = st.currentRotationOffset < 50 && st.grounded;
  if (upright) {
    _doubleJumpCooldown = 0;
    _doubleJumpCounter = 0;
    _doubleJumpQueued = false;
    GroundMovement(_movementInput);
    // This return skips the distance count, but nothing is lost: lastSpiderPosition stays where it
    // was, so the next full step measures from there.
    if (_jumpQueued) {
      Jump();
      return;
    }
  } else {
    AirControl(_movementInput);
    if (_doubleJumpQueued && eng::Time::time() > _doubleJumpCooldown) DoubleJump();
  }
  Vec2 p = body->position();
  // Adds up the length of the path, not the displacement: walking 3 units out and 3 back counts 6.
  stat.moveUnit += (p - lastSpiderPosition).Length();
  lastSpiderPosition = p;
}

// The ground direction turned a quarter turn counterclockwise: ground straight below, (0, -1),
// gives (1, 0), so forward is to the right. On ground to the right, (1, 0), forward is up.
Vec2 SpiderController::GetGroundTangent() const {
  Vec2 d = bodyStabilizer ? bodyStabilizer->closestGroundDirection : Vec2();
  return {-d.y, d.x};
}

// The tangent decides only the sign; the size is the whole length of v. On flat ground an input of
// (0.6, 0.8) gives 1, not 0.6. A projection under 0.1 is returned as it is, so input almost square
// to the ground barely moves the creature.
float SpiderController::ForwardMagnitude(Vec2 v) const {
  float p = v.SqrLength() > 0 ? Vec2::Dot(v, GetGroundTangent()) : 0.f;
  if (std::fabs(p) < 0.1f) return p;
  return p > 0 ? v.Length() : -v.Length();
}

void SpiderController::GroundMovement(Vec2 input) {
  Stabilizer& st = *bodyStabilizer;
  Vec2 tangent = GetGroundTangent();
  float f = ForwardMagnitude(input);
  float g = ForwardMagnitude(st.velocityRelativeToGround);
  float m = st.groundMaxVelocity;
  // The item and outfit multipliers are added, not multiplied. With neither in effect the sum is
  // 2, so a full input at a movementForce of 1500 pushes with 3000; an item multiplier of 5 makes
  // the sum 6 and the push 9000.
  body->AddForce(tangent * f * movementForce * (movementForceMultipliByTakeItem + GetTotalMoveSpeedMultiply()));
  // Input below half strength counts as stopping and gives no push back to the ground.
  st.stopping = std::fabs(f) < 0.5f;
  if (!st.stopping) PushOff(tangent * -f, movementForce / 200);
  float gm = m != 0 ? g / m : 0.f;
  // The animation follows the larger of the input and the share of top speed. At 0.4 of top speed
  // a full input plays at 1; once the input is released it plays at 0.4 and follows the slowing
  // body until the Stabilizer reports it stopped.
  if (std::fabs(f) > std::fabs(gm)) {
    SetAnim(kMovement, f);
    SetAnim(kMovementSpeed, std::fabs(f));
  } else if (st.stopped) {
    SetAnim(kMovement, 0.f);
    SetAnim(kMovementSpeed, 0.f);
  } else {
    SetAnim(kMovement, gm);
    SetAnim(kMovementSpeed, std::fabs(gm));
  }
}

// Gives the ground the counterpart of the creature's own force, as an impulse of a tenth of
// `force`. It acts at the point the ray meets, so it can turn a loose platform as well as shift
// it. Both `body` and `bodyStabilizer` must be set, which FixedUpdate has checked before any path
// leads here.
void SpiderController::PushOff(Vec2 direction, float force) {
  constexpr float kReach = 10;
  const Vec2 p = body->position();
  // Ground without a body of its own takes no push: when the grounded check has seen
  // only such ground within reach, whatever the ray would meet changes nothing.
  if (const Stabilizer::GroundScan* s = bodyStabilizer->FreshScan(p, bodyStabilizer->worldLayers))
    if (s->NoBodyWithin(kReach)) return;
  eng::RaycastHit2D hit =
      eng::Physics2D::Raycast(p, bodyStabilizer->closestGroundDirection, kReach, bodyStabilizer->worldLayers);
  if (!hit) return;
  if (eng::Rigidbody2D* rb = hit.collider->gameObject()->GetComponent<eng::Rigidbody2D>())
    rb->AddForceAtPosition(direction * force / 10, hit.point, eng::ForceMode2D::Impulse);
}

// Braking is stronger than speeding up: when adding the input would shorten the velocity the
// factor is 2, otherwise 0.5. At velocity (5, 0) and a force of 1500, input (-1, 0) pushes with
// 3000 to the left, input (1, 0) with 750 to the right. Vertical input can sway the factor but
// adds no force, and item and outfit bonuses do not count here.
void SpiderController::AirControl(Vec2 input) {
  Vec2 v = body->velocity();
  float k = v.Length() > (v + input).Length() ? 2.f : 0.5f;
  body->AddForce({input.x * k * airControlForce, 0});
}

// The direction stays in force until the next call, so a caller must send zero to stop the
// creature.
void SpiderController::OnMove(Vec2 value) { _movementInput = (_stunned || freeze) ? Vec2() : value; }

// A press is only queued, for FixedUpdate to carry out; a release acts at once and lets go of the
// web.
void SpiderController::OnJump(bool isPress) {
  if (_stunned || freeze || !bodyStabilizer) return;
  if (!isPress) {
    if (webMaker) webMaker->DisconnectWeb();
    return;
  }
  float now = eng::Time::time();
  bool upright = bodyStabilizer->currentRotationOffset < 50 && bodyStabilizer->grounded;
  // Upright presses during the jump cooldown end in the grounded branch below and are dropped;
  // they never become a web shot.
  if (now > _jumpCooldown && upright) {
    _jumpQueued = true;
    // Clears a trigger left from an earlier jump, so that the animation waits for the one Jump
    // sets.
    if (bodyAnimator) bodyAnimator->ResetTrigger(kJump);
  } else if (bodyStabilizer->grounded) {
    // Grounded but not upright (turning over a corner): no jump.
  } else if (now > _doubleJumpCooldown) {
    _doubleJumpQueued = true;
  }
}

void SpiderController::Jump() {
  Stabilizer& st = *bodyStabilizer;
  float now = eng::Time::time();
  st._groundedTimeout = now + 0.2f;
  // The bonuses multiply here: a jumpForce of 6000 with an item multiplier of 2 and an outfit
  // total of 1.1 gives 13200.
  float strength = jumpForce * jumpForceMultipliByTakeItem * GetTotalJumpSpeedIncreasePercent();
  // The push is straight away from the ground, not upwards, so a jump off a wall goes sideways.
  body->AddForce(-st.closestGroundDirection * strength, eng::ForceMode2D::Impulse);
  _jumpQueued = false;
  _jumpCooldown = now + 0.8f;
  if (auto* s = jumpSound.get()) {
    s->pitch = eng::Random::Range(1.5f, 2.f);
    s->Play();
  }
  if (bodyAnimator) bodyAnimator->SetTrigger(kJump);
  PushOff(st.closestGroundDirection, strength);
  onJump.Invoke();
}

// The second jump applies no force of its own: it shoots a web along the input, or straight up
// when there is hardly any input.
void SpiderController::DoubleJump() {
  float now = eng::Time::time();
  Vec2 d = _movementInput.Length() < 0.1f ? Vec2(0, 1) : _movementInput;
  _doubleJumpQueued = false;
  _doubleJumpCounter += 1;
  // The wait grows with each shot in the air: 0.6 s after the first, 0.7 s after the second, until
  // FixedUpdate sees the creature upright on the ground and resets it.
  _doubleJumpCooldown = now + 0.5f + 0.1f * static_cast<float>(_doubleJumpCounter);
  _jumpCooldown = now + 0.5f;
  if (webMaker) webMaker->ShootWeb(body->transform(), d.Normalized());
  if (auto* s = jumpSound.get()) {
    s->pitch = eng::Random::Range(1.5f, 2.f);
    s->Play();
  }
  if (bodyAnimator) bodyAnimator->SetTrigger(kJump);
  onWebMaker.Invoke();
}

// ---- set-up

void SpiderController::SetPosition(eng::Vec3 position) {
  if (health) health->transform()->SetPosition(position);
  if (body) body->SetPosition(position.xy());
  // Being put somewhere is not walking there: the distance counts from here.
  lastSpiderPosition = position.xy();
}

void SpiderController::SetBrain(bool isEnable) {
  // An unset reference is looked up by name once and kept for later calls; without such a child
  // the call does nothing.
  if (!spiderBrain) {
    if (eng::Object* b = gameObject()->FindChild("Brain")) spiderBrain = b;
  }
  if (auto* b = spiderBrain.get()) b->SetActive(isEnable);
}

void SpiderController::SetLimitVelocity(float maxVelocity) {
  if (health) health->maxVelocity = maxVelocity;
}
void SpiderController::SetBaseHealth(float baseHealth) {
  if (health) health->baseHeal = baseHealth;
}
void SpiderController::RestoreHealth(float percent) {
  if (health) health->RestoreHealth(percent);
}
void SpiderController::SetHealBarColor(eng::Color color) {
  if (health) health->SetHealBarColor(color);
}
void SpiderController::EnableHealBar(bool enable) {
  if (health && health->_healthBar) health->_healthBar->gameObject()->SetActive(enable);
}
void SpiderController::SetSkin(const std::string& skinColor) {
  if (auto* s = spiderSkinController.get()) s->SetSkin(skinColor);
}
void SpiderController::EnableArrowDirection(bool isEnable) {
  if (auto* a = _arrowDirection.get()) a->gameObject()->SetActive(isEnable);
}

// The piece replaces whatever its slot held. The slot is filled before health is restored, so a
// total asked for during the restore already counts the new piece.
void SpiderController::EquipEquipment(const EquipmentProperty* piece) {
  if (!piece) return;
  if (auto* s = spiderSkinController.get()) s->EquipEquipment(*piece);
  switch (piece->type) {
    case EquipmentType::Hat: equipingHat = *piece; break;
    case EquipmentType::Coat: equipingCoat = *piece; break;
    case EquipmentType::Gloves: equipingGloves = *piece; break;
    case EquipmentType::Shoes: equipingShoes = *piece; break;
  }
  RestoreHealth(100);
  // A piece with id -1 goes on silently, but still fills its slot and restores health.
  if (piece->id != -1)
    if (auto* s = equipEquipmentSound.get()) s->Play();
}

// With the slots empty every outfit total is back to 1. Health is not restored here, unlike when a
// piece is put on.
void SpiderController::UnEquipEquipmentAll() {
  equipingHat.reset();
  equipingCoat.reset();
  equipingGloves.reset();
  equipingShoes.reset();
  if (auto* s = spiderSkinController.get()) s->UnEquipEquipmentAll();
}

// Static bodies take no part in gravity or forces, so the pose holds as it is, and the flag keeps
// FixedUpdate, OnMove and OnJump from acting meanwhile.
void SpiderController::Freeze(bool playEffect) {
  freeze = true;
  if (playEffect)
    if (auto* p = spiderParticle.get()) p->PlayFreeze();
  for (auto* rb : rigids) rb->SetBodyType(eng::RigidbodyType2D::Static);
}

// Freezes are not counted: one call here ends them, however many were started.
void SpiderController::DeFreeze() {
  freeze = false;
  for (auto* rb : rigids) rb->SetBodyType(eng::RigidbodyType2D::Dynamic);
}

void SpiderController::SetImmortal(float time) {
  _immortal = true;
  if (auto* p = spiderParticle.get()) p->PlayShield(true);
  // The earlier timer must go first, or it would end the new shield too soon. A 10 s shield
  // renewed after 8 s lasts until 18 s, and a shorter renewal shortens it.
  CancelInvoke(kStopImmortalCall);
  Invoke(kStopImmortalCall, time, [this] { StopImmortal(); });
}

void SpiderController::StopImmortal() {
  if (auto* p = spiderParticle.get()) p->PlayShield(false);
  _immortal = false;
}

void SpiderController::TakeItem(Item* item) {
  if (item) TakeItemOfType(item->Kind());
}

void SpiderController::TakeItemOfType(ItemType type) {
  switch (type) {
    case ItemType::Heal:
      if (auto* p = spiderParticle.get()) p->PlayHeal();
      RestoreHealth(100);
      break;
    case ItemType::Freeze:
      // The match freezes every enemy in the fight; without a match there are none.
      if (IMatchController* match = MatchRules::Of(*scene()).match) match->FreezeAllEnemy(kFreezeItemTime);
      break;
    case ItemType::AmmoRestore:
      if (hand_) hand_->RestoreHeldAmmo();
      break;
    case ItemType::Immortal:
      SetImmortal(kBuffItemTime);
      break;
    case ItemType::MoveSpeed:
      // The multipliers are set, not multiplied up, so a second item does not stack.
      movementForceMultipliByTakeItem = speedUpAmountIncreaseByTakeItem;
      jumpForceMultipliByTakeItem = jumpAmountIncreaseByTakeItem;
      // A second speed-up keeps the first timer: its end ends both.
      if (!IsInvoking(kNormalSpeedCall)) Invoke(kNormalSpeedCall, kBuffItemTime, [this] { NormalSpeed(); });
      break;
  }
  // Counts the item even when there was no match or hand for it to act on.
  stat.pickupItem += 1;
}

void SpiderController::NormalSpeed() {
  movementForceMultipliByTakeItem = 1;
  jumpForceMultipliByTakeItem = 1;
}

// The weapon and the in-air flag are filled in only when the hand holds something; a kill with
// empty hands is reported without either.
void SpiderController::OnGetKill(SpiderController* victim) {
  CreatureKill kill{this, &stat, victim, std::nullopt, false};
  if (std::optional<WeaponType> held = hand_ ? hand_->HeldWeaponType() : std::nullopt) {
    kill.heldWeapon = held;
    kill.killerInAir = bodyStabilizer && !bodyStabilizer->grounded;
  }
  CombatFeed::Of(*scene()).ReportKill(kill);
}

void SpiderController::Teleport(Vec2 position, Vec2 forceDirection, Vec2 telegatePos) {
  // A request made while a teleport is running is dropped, not queued.
  if (teleporting) return;
  StartCoroutine(TeleportSequence(position, forceDirection, telegatePos));
}

// Holds the creature frozen while the tweens draw it towards telegatePos, moves it after 0.3 s,
// thaws it 0.5 s later and throws it out on the following physics step.
eng::Sequence SpiderController::TeleportSequence(Vec2 position, Vec2 forceDirection, Vec2 telegatePos) {
  teleporting = true;
  if (webMaker) webMaker->DisconnectWeb();
  Freeze(false);
  eng::Object* b = body ? body->gameObject() : nullptr;
  if (b) {
    if (auto* scale = b->GetComponent<eng::ui::TweenScale>()) {
      scale->ResetToBeginning();
      scale->PlayReverse();
    }
    if (auto* move = b->GetComponent<eng::ui::TweenPosition>()) {
      eng::Vec3 local = b->transform.localPosition();
      move->from = local;
      // The distance to go is measured in world space but added to a local position, which is
      // right as long as the parent is neither turned nor scaled.
      move->to = local + eng::Vec3(telegatePos - b->transform.position().xy(), 0);
      move->ResetToBeginning();
      move->PlayForward();
    }
  }
  co_await eng::WaitForSeconds{0.3f};
  SetPosition(eng::Vec3(position, 0));
  if (hand_) hand_->ResetWeaponPosition();
  co_await eng::WaitForSeconds{0.5f};
  // The bodies must be dynamic again before the velocities and the impulse below, since Box2D
  // ignores both on a static body.
  DeFreeze();
  if (b)
    if (auto* scale = b->GetComponent<eng::ui::TweenScale>()) {
      scale->ResetToBeginning();
      scale->PlayForward();
    }
  if (body) {
    // Clears the main body's motion, so that the throw below sets its course from rest.
    body->SetVelocity({});
    body->SetAngularVelocity(0);
  }
  co_await eng::WaitForFixedUpdate{};
  // Times the step length, the impulse equals a force of 5000 acting for one step: 100 per unit of
  // direction at 0.02 s. Each body gets the same impulse, so lighter parts leave faster.
  for (auto* rb : rigids) rb->AddForce(forceDirection * 5000 * eng::Time::fixedDeltaTime(), eng::ForceMode2D::Impulse);
  // Cleared last, so that no second teleport can start before the throw.
  teleporting = false;
}

// Lasts only while FixedUpdate is held off, as by a freeze; otherwise the next step may write the
// same parameters again.
void SpiderController::ForceRunAnimation() {
  SetAnim(kGrounded, true);
  SetAnim(kMovementSpeed, 1.f);
  SetAnim(kMovement, 1.f);
}

void SpiderController::StopRunAnimation() {
  SetAnim(kGrounded, true);
  SetAnim(kMovementSpeed, 0.f);
  SetAnim(kMovement, 0.f);
}

// The type of the argument chooses between float and bool, so a caller must write 0.f: a plain 0
// would be ambiguous.
void SpiderController::SetAnim(int id, float v) {
  if (auto* a = bodyAnimator.get()) a->SetFloat(id, v);
}
void SpiderController::SetAnim(int id, bool v) {
  if (auto* a = bodyAnimator.get()) a->SetBool(id, v);
}

// ---- queries

bool SpiderController::IsGrounded() const { return bodyStabilizer && bodyStabilizer->grounded; }
bool SpiderController::IsDead() const { return health && health->dead; }
bool SpiderController::IsStunned() const { return health && health->stunned; }
// The cast picks the const overload; without it this method would call itself without end.
bool SpiderController::IsDead() { return std::as_const(*this).IsDead(); }
bool SpiderController::IsStunned() { return std::as_const(*this).IsStunned(); }
float SpiderController::GetTotalDamageMultiplyPercent() { return std::as_const(*this).GetTotalDamageMultiplyPercent(); }
Weapon* SpiderController::GetCurrentWeapon() const { return hand_ ? hand_->HeldWeapon() : nullptr; }
float SpiderController::GetAttackRange() const { return hand_ ? hand_->HeldAttackRange(60) : 60; }
float SpiderController::GetHealthPercent() const {
  if (!health) return 0;
  float max = health->MaxHealth();
  // From 0 to 100 in scale: 30 of 120 gives 25. A maximum of zero gives 0 instead of a division by
  // it.
  return max > 0 ? health->CurrentHealth() * 100 / max : 0;
}
Vec2 SpiderController::GetPosition() const { return body ? body->position() : transform()->position().xy(); }
// The body's own x axis counts as its up, and the fallback is that axis unturned.
Vec2 SpiderController::GetUpDirection() const { return body ? body->transform()->right() : Vec2(1, 0); }
Vec2 SpiderController::GetAimPosition() const {
  return aimPosition ? aimPosition->transform.position().xy() : GetPosition();
}

namespace {
Stabilizer::GroundPick NearestOf(const std::vector<eng::Collider2D*>& found, Vec2 from, const eng::Collider2D* ignore) {
  return Stabilizer::PickNearest(static_cast<int>(found.size()), found.data(), from, ignore,
                                 [&](int i) { return found[static_cast<size_t>(i)]->ClosestPoint(from); });
}
}  // namespace

// Tries the cheapest source first: an answer already held, the Stabilizer's scan of this step, a
// small circle, then the full one. The reference points into the cache, where later questions can
// overwrite it, so callers take what they need at once.
const SpiderController::GroundAnswer& SpiderController::NearestGround(Vec2 from, float radius,
                                                                      const eng::Collider2D* ignoreGround) const {
  uint64_t now = eng::Physics2D::WorldGeneration();
  uint32_t mask = worldLayerMask.value;
  // Coordinates are compared exactly: only the very same question may share an answer, since a
  // slightly different centre can have another nearest ground.
  for (const GroundAnswer& a : groundAnswers_)
    if (a.generation == now && a.from.x == from.x && a.from.y == from.y && a.radius == radius &&
        a.ignore == ignoreGround && a.mask == mask)
      return a;
  // Slots are reused in turn, so a fifth different question overwrites the first.
  GroundAnswer& a = groundAnswers_[nextGroundAnswer_++ % std::size(groundAnswers_)];
  a = GroundAnswer{now, from, radius, ignoreGround, mask, nullptr, from};
  // Round the body itself the grounded check has already looked, this very step.
  if (const Stabilizer::GroundScan* s = bodyStabilizer ? bodyStabilizer->FreshScan(from, worldLayerMask) : nullptr)
    if (s->Nearest(radius, ignoreGround, a.ground, a.closest)) return a;

  // Ground is seldom far from where the last question of the kind found it: a look in a
  // circle just wide enough for that comes first. Its nearest is the nearest in the whole
  // circle when it lies well inside the small one and nothing else is as near (a tie goes
  // to the first the world reports, and the wider look may report them in another order).
  GroundHint* hint = nullptr;
  // Only the radius is matched, as the distance moved since is allowed for below.
  for (GroundHint& h : groundHints_)
    if (h.radius == radius) hint = &h;
  if (!hint) {
    hint = &groundHints_[nextGroundHint_++ % std::size(groundHints_)];
    *hint = GroundHint{radius, from, -1};
  }
  if (hint->distance >= 0) {
    // If the ground has stayed put, it lies no farther than the old distance plus the way moved.
    // The rest is slack: found at 4 and moved by 1, the look is 8.25 wide, and an answer is
    // accepted below 7.75.
    float r = (hint->distance + (from - hint->from).Length()) * 1.25f + 2;
    if (r < radius) {
      Stabilizer::GroundPick n = NearestOf(eng::Physics2D::OverlapCircleAll(from, r, worldLayerMask), from, ignoreGround);
      if (n.ground && n.alone && n.distance < r - kRimMargin) {
        a.ground = n.ground;
        a.closest = n.closest;
        *hint = GroundHint{radius, from, n.distance};
        return a;
      }
    }
  }
  // Finding nothing here sets the hint to -1, which sends the next question of this radius
  // straight to the full circle.
  Stabilizer::GroundPick n = NearestOf(eng::Physics2D::OverlapCircleAll(from, radius, worldLayerMask), from, ignoreGround);
  a.ground = n.ground;
  a.closest = n.closest;
  *hint = GroundHint{radius, from, n.ground ? n.distance : -1};
  return a;
}

eng::Collider2D* SpiderController::GetNearestGround(Vec2 from, float radius, const eng::Collider2D* ignoreGround) const {
  return NearestGround(from, radius, ignoreGround).ground;
}

Vec2 SpiderController::GetClosestPointGround() const {
  return NearestGround(GetPosition(), 50, nullptr).closest;
}

// Radius, mask and ignored collider need not match here: the closest point depends only on the
// collider and `from`. A point measured afresh is not stored.
Vec2 SpiderController::ClosestPointOn(const eng::Collider2D& ground, Vec2 from) const {
  uint64_t now = eng::Physics2D::WorldGeneration();
  for (const GroundAnswer& a : groundAnswers_)
    if (a.generation == now && a.ground == &ground && a.from.x == from.x && a.from.y == from.y) return a.closest;
  return ground.ClosestPoint(from);
}

SB_COMPONENT(SpiderController)

}  // namespace sb
