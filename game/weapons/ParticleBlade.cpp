/*
 * Runs an energy blade whose length, wear and stored charge depend on each other. Use starts and
 * ends a charge; FixedUpdate, on each physics step of a lit blade, grows `_charge`, spends it in a
 * lunge through Discharge and fits the blade to the ground through MeetGround.
 * `_readyForAbilities` stays false from Charge until ResetBlade, which keeps a second charge out
 * and the hand's offset in place. Equip and UnEquip light or darken the fields and decide whom
 * their colliders spare.
 */
#include "game/weapons/ParticleBlade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/creature/SpiderSkinController.h"
#include "game/rules/MatchRules.h"
#include "game/shared/Singleton.h"
#include "game/weapons/WeaponManager.h"

namespace sb {

using eng::Vec2;
using eng::Vec3;

void ParticleBlade::Fields(eng::FieldVisitor& v) {
  Weapon::Fields(v);
  v("particleField", particleField);
  v("force", force);
  v("chargeRatePerSec", chargeRatePerSec);
  v("maxChargeTime", maxChargeTime);
  v("struggleParticles", struggleParticles);
  v("chargeParticles", chargeParticles);
  v("laserOrigin", laserOrigin);
  v("offSound", offSound);
  v("struggleSound", struggleSound);
  v("chargeAttackSound", chargeAttackSound);
  v("chargeSound", chargeSound);
  v("attackWooshSound", attackWooshSound);
  v("beamSound", beamSound);
  v("worldLayers", worldLayers);
}

eng::LayerMask ParticleBlade::GroundLayers() const {
  // A mask left at 0 would match no ground at all, so the two named layers stand in for it.
  const eng::LayerMask own = worldLayers.value ? worldLayers : eng::LayerMask::GetMask({"World", "DynamicWorld"});
  return MatchRules::Of(*scene()).WorldLayers(own);
}

// ---- readers and levels -----------------------------------------------------------------

float ParticleBlade::currentAmmoPercent() const {
  float r = reliability();
  // A fraction, not a percentage: 6 left of 12 gives 0.5. Zero reliability gives 0 instead of a
  // division by zero.
  return r != 0 ? CurrentAmmo() / r : 0.f;
}

void ParticleBlade::RestoreAmmo() { SetCurrentAmmo(std::trunc(reliability())); }

void ParticleBlade::SetProperty() {
  // Ammo is the blade's remaining strength, in whole points: a reliability of 12.7 starts at 12.
  SetCurrentAmmo(std::trunc(reliability()));
  baseSize = {1, bladeLength()};
  // Applied before anyone holds the blade: no outfit bonus.
  for (ParticleField* f : AllFields())
    if (f->forceField) f->forceField->damage = static_cast<float>(damage());
}

// ---- creation and steps ------------------------------------------------------------------

void ParticleBlade::TakeDefaults() {
  // The loaded volumes and rates count as full strength, and later code writes scaled values over
  // them. They are therefore read once, before any charge or grinding; read later, a lowered value
  // would pass for the full one.
  if (chargeSound) _defaultChargeVolume = chargeSound->volume;
  if (chargeAttackSound) _defaultChargeAttackVolume = chargeAttackSound->volume;
  if (struggleSound) _defaultStruggleVolume = struggleSound->volume;
  if (struggleParticles) _defaultStruggleEmission = struggleParticles->emission.rateOverTime;
  if (chargeParticles) _defaultChargeEmission = chargeParticles->emission.rateOverTime;
}

void ParticleBlade::Awake() {
  Weapon::Awake();
  // Comes first, as the resize below needs the ammo and `baseSize` it sets.
  SetProperty();
  // Zeroed so that the step test in TryResize measures the whole base size.
  _currentSize = {};
  TryResizeSaber(baseSize);
  for (ParticleField* f : AllFields()) f->SetBaseForce(force);
  if (rb2D && grip) rb2D->SetCenterOfMass(grip->transform.localPosition().xy());
  TakeDefaults();
  _currentSize = particleField ? particleField->GetSize() : baseSize;
  // Kept because charging and lunging overwrite holdOffset; FixedUpdate puts this one back.
  _normalHoldOffset = holdOffset;
  created_ = true;
  ResetBlade();
  TurnOff();
}

void ParticleBlade::FixedUpdate() {
  Weapon::FixedUpdate();
  Side side = MainSide();
  // An unlit blade does nothing further: no charge grows and no ground is felt.
  if (!particleField || !particleField->IsOn()) {
    StopGrinding(side);
    if (beamSound && beamSound->IsPlaying()) beamSound->Stop();
    return;
  }
  if (beamSound && !beamSound->IsPlaying()) beamSound->Play();
  if (_readyForAbilities) holdOffset = _normalHoldOffset;
  if (_charging) {
    AddCharge();
  } else {
    // Turns the stored force back into seconds of charging: 40 at a rate of 100 per second is 0.4
    // s.
    float t = chargeRatePerSec != 0 ? _charge / chargeRatePerSec : 0;
    // A charge always lasts at least a moment, so a tap still lunges.
    if (t > 0 && t < kMinCharge - 1e-4f) AddCharge();
    else if (t >= kMinCharge - 1e-4f) Discharge();
  }
  // After the charge, so that the length limit uses this step's value.
  MeetGround(side);
  // A blade thrown in mid-charge is still lit; its charge is ended here and let go in flight.
  if (!equipped && _charging) FinishCharge();
}

// ---- size ---------------------------------------------------------------------------------

ParticleBlade::Side ParticleBlade::MainSide() {
  // The struct is passed by value, but it points at `_currentSize`, so TryResize still updates the
  // blade's own record.
  return {particleField.get(), struggleParticles.get(), laserOrigin.get(), struggleSound.get(),
          _defaultStruggleVolume, _defaultStruggleEmission, &_currentSize, 1};
}

Vec2 ParticleBlade::GetMaxBladeSize() const {
  float full = maxChargeTime * chargeRatePerSec;
  // Charging draws the blade in, down to a tenth. With full = 100, `_charge` = 25, reliability 10,
  // ammo 4 and a base of 1 by 8, k is 0.75 and worn 0.5, which gives 0.75 by 3.
  float k = std::clamp(full > 0 ? 1 - _charge / full : 1.f, 0.1f, 1.f);
  float r = reliability();
  // The added 1 leaves a stub when the ammo is 0.
  float worn = r > 0 ? (CurrentAmmo() + 1) / r : 1.f;
  return {k * baseSize.x, k * baseSize.y * worn};
}

void ParticleBlade::TryResize(Side s, Vec2 newSize) {
  Vec2 largest = GetMaxBladeSize();
  // Only the length is tested, but both dimensions are replaced, so a blade shortened by its
  // charge grows thinner too.
  if (newSize.y > largest.y) newSize = largest;
  // Small changes are let go, so the blade does not flicker against a rough wall.
  if (Vec2::Distance(newSize, *s.currentSize) <= kResizeStep) return;
  if (s.field) s.field->Resize(newSize);
  *s.currentSize = newSize;
}

void ParticleBlade::TryResizeSaber(Vec2 newSize) { TryResize(MainSide(), newSize); }

void ParticleBlade::MeetGround(Side s) {
  const eng::Transform* from = s.origin ? &s.origin->transform : transform();
  Vec2 dir = transform()->up() * s.along;
  eng::RaycastHit2D hit = eng::Physics2D::Raycast(from->position().xy(), dir, baseSize.y, GroundLayers(), false);
  if (hit) {
    float d = hit.distance;
    // Strength is the share of the blade cut off: for a length of 8 and ground at 2, (8 - 2) / 8 =
    // 0.75.
    Grind(s, hit.point, baseSize.y > 0 ? (baseSize.y - d) / baseSize.y : 0);
    // Never shorter than 1, even with ground right at the origin. The inner max keeps the upper
    // bound from falling below the lower one, which std::clamp requires.
    TryResize(s, {s.currentSize->x, std::clamp(d, 1.f, std::max(1.f, baseSize.y))});
  } else {
    StopGrinding(s);
    // Asks for the full size; TryResize cuts it to what charge and wear allow.
    TryResize(s, baseSize);
  }
}

void ParticleBlade::Grind(Side s, Vec2 at, float strength) {
  if (s.struggleSound && !s.struggleSound->IsPlaying()) s.struggleSound->Play();
  if (!s.struggle) return;
  if (!s.struggle->IsPlaying()) s.struggle->Play();
  s.struggle->transform()->SetPosition(at);
  // Moves halfway to the target on each step, so the sound swells instead of jumping: from 0
  // towards 0.8 it goes 0.4, 0.6, 0.7.
  if (s.struggleSound) s.struggleSound->volume = std::lerp(s.struggleSound->volume, s.defaultVolume * strength, 0.5f);
  s.struggle->emission.rateOverTime = std::lerp(s.struggle->emission.rateOverTime, s.defaultEmission * strength, 0.5f);
}

void ParticleBlade::StopGrinding(Side s) {
  if (s.struggleSound && s.struggleSound->IsPlaying()) s.struggleSound->Stop();
  if (s.struggle && s.struggle->IsPlaying()) s.struggle->Stop();
}

// ---- charge and lunge -----------------------------------------------------------------------

void ParticleBlade::AddCharge() {
  float full = maxChargeTime * chargeRatePerSec;
  // `_charge` is measured in force, rate times seconds: at 100 per second and a maximum of 2 s it
  // stops at 200.
  _charge = std::clamp(_charge + eng::Time::fixedDeltaTime() * chargeRatePerSec, 0.f, full);
  // The floor of 0.1 keeps a young charge noticeable: 5 of 100 counts as 0.1, not 0.05.
  float f = std::clamp(full > 0 ? _charge / full : 1.f, 0.1f, 1.f);
  if (chargeSound) chargeSound->volume = f * _defaultChargeVolume;
  if (chargeParticles) chargeParticles->emission.rateOverTime = f * _defaultChargeEmission;
}

void ParticleBlade::Use(bool fire) {
  Weapon::Use(fire);
  if (fire) Charge();
  else FinishCharge();
}

void ParticleBlade::Charge() {
  // `_charge > 0` catches a tap that was released but is still filling up to the minimum, and
  // `_readyForAbilities` a lunge that has not been reset.
  if (_charging || _charge > 0 || eng::Time::time() < _onCooldownTill || !_readyForAbilities) return;
  _readyForAbilities = false;
  if (chargeSound) chargeSound->Play();
  if (chargeParticles) chargeParticles->Play();
  _charging = true;
  holdOffset = {-4, 3};  // drawn back
  AddCharge();
}

void ParticleBlade::FinishCharge() {
  if (!_charging) return;
  _charging = false;
  // The cooldown counts from the release, not from the lunge that follows in FixedUpdate.
  _onCooldownTill = eng::Time::time() + kCooldown;
  // With nothing stored, as at a charge rate of 0, no Discharge will follow, so the blade is made
  // ready here.
  if (_charge <= 0) ResetBlade();
}

void ParticleBlade::Discharge() {
  // The fields get the extra force before `_charge` is emptied; ResetBlade takes it away when the
  // lunge ends.
  ModifyForce(_charge);
  float full = maxChargeTime * chargeRatePerSec;
  if (chargeAttackSound) {
    chargeAttackSound->volume = std::clamp(full > 0 ? _charge / full : 1.f, 0.1f, 1.f) * _defaultChargeAttackVolume;
    chargeAttackSound->Play();
  }
  if (attackWooshSound) attackWooshSound->Play();
  Vec2 lunge = transform()->up() * (_charge + force);
  if (equipped && ownerWeaponManager) ownerWeaponManager->AbsorbImpact(lunge, false);
  // The blade gets a quarter of the holder's push: a charge of 40 and a force of 10 make 50 for
  // the holder and 12.5 for the blade.
  if (rb2D) rb2D->AddForce(lunge * 0.25f, eng::ForceMode2D::Impulse);
  _charging = false;
  _charge = 0;
  holdOffset = {10, 0};  // thrust forward
  Invoke(kResetBlade, kLungeTime, [this] { ResetBlade(); });
}

void ParticleBlade::ModifyForce(float extraForce) {
  for (ParticleField* f : AllFields()) f->ModifyForce(extraForce);
}

void ParticleBlade::ResetBlade() {
  if (chargeSound && chargeSound->IsPlaying()) chargeSound->Stop();
  if (chargeParticles && chargeParticles->IsPlaying()) chargeParticles->Stop();
  _charge = 0;
  _charging = false;
  ModifyForce(0);
  _readyForAbilities = true;
}

void ParticleBlade::TurnOn() {
  // A blade caught while still glowing from a throw would otherwise go dark in its new hand when
  // the old timer ran out.
  CancelInvoke(kTurnOff);
  for (ParticleField* f : AllFields()) f->SetOn(true);
}

void ParticleBlade::TurnOff() {
  // Drops any charge first, since FixedUpdate would neither grow nor spend it once the fields are
  // off.
  ResetBlade();
  // Asked before the fields go off, so a blade already dark makes no sound.
  if (offSound && created_ && IsLit()) offSound->Play();
  for (ParticleField* f : AllFields()) f->SetOn(false);
}

// ---- the hand ---------------------------------------------------------------------------------

std::vector<ParticleField*> ParticleBlade::AllFields() {
  // Loops over this list do nothing for a blade without a field, so they need no null test.
  std::vector<ParticleField*> out;
  if (particleField) out.push_back(particleField.get());
  return out;
}

bool ParticleBlade::IsLit() {
  auto fields = AllFields();
  if (fields.empty()) return false;
  for (ParticleField* f : fields)
    if (!f->IsOn()) return false;
  return true;
}

std::vector<eng::Collider2D*> ParticleBlade::FieldColliders() {
  std::vector<eng::Collider2D*> out;
  for (ParticleField* f : AllFields())
    if (f->forceField && f->forceField->box) out.push_back(f->forceField->box.get());
  return out;
}

void ParticleBlade::SetOwner(SpiderController* owner) {
  for (ParticleField* f : AllFields())
    if (f->forceField) f->forceField->owner = owner;
}

void ParticleBlade::IgnoreWithFields(WeaponManager* wm, bool ignore) {
  auto theirs = HolderColliders(wm);
  if (theirs.empty()) return;
  for (eng::Collider2D* a : FieldColliders())
    for (eng::Collider2D* b : theirs) eng::Physics2D::IgnoreCollision(a, b, ignore);
}

void ParticleBlade::Equip(WeaponManager* wm) {
  if (WeaponManager* previous = ownerWeaponManager.get()) {
    // Undoes the sparing that UnEquip set up, so the former holder can be struck again.
    IgnoreWithFields(previous, false);
    SetOwner(Spider());
  }
  if (equipped) return;
  equipped = true;
  ownerWeaponManager = wm;
  SetOwner(Spider());
  gameObject()->layer = eng::Layers::NameToLayer("Weapon");
  IgnoreHolderBody(wm, true);
  // Asked before TurnOn: a blade caught still lit is taken silently.
  if (equipSound && !IsLit()) equipSound->Play();
  eng::Object* creature = wm ? wm->gameObject()->transform.root()->object() : nullptr;
  if (auto* skin = creature ? creature->GetComponentInChildren<SpiderSkinController>(true) : nullptr)
    for (ParticleField* f : AllFields()) f->ChangeColor(skin->spiderColor);
  TurnOn();
}

void ParticleBlade::UnEquip() {
  // Read before the base call, so the sparing below does not depend on what that leaves in the
  // link.
  WeaponManager* last = ownerWeaponManager.get();
  Weapon::UnEquip();
  // The blade keeps sparing its last holder until someone takes it again.
  IgnoreWithFields(last, true);
  // A pending turn-off means the blade was thrown and may glow on; a plain drop puts it out at
  // once.
  if (!IsInvoking(kTurnOff)) TurnOff();
}

void ParticleBlade::OnThrow(Vec2 targetDirection) {
  // A thrown blade stays lit, and dangerous, for a while.
  Invoke(kTurnOff, kThrownGlow, [this] { TurnOff(); });
  // Called after the timer is set: should the throw lead to UnEquip, its IsInvoking test has to
  // find that timer.
  Weapon::OnThrow(targetDirection);
}

// ---- hits on the blade ----------------------------------------------------------------------

void ParticleBlade::Impact(const Hit& hit) {
  // Each hit wears the blade by one point, down to 0, and GetMaxBladeSize turns that into length:
  // at reliability 10 a point is a tenth of the base.
  if (CurrentAmmo() > 0) SetCurrentAmmo(CurrentAmmo() - 1);
  ReactToHit(hit.force, hit.point, false);  // never knocked out of the hand
}

void ParticleBlade::Damage(const Hit& hit) {
  // The same wear for any hit, however large its damage.
  if (CurrentAmmo() > 0) SetCurrentAmmo(CurrentAmmo() - 1);
  ReactToHit(hit.force, hit.point, false);
}

}  // namespace sb

using sb::ParticleBlade;
SB_COMPONENT(ParticleBlade)
