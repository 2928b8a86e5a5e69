/*
 * Free functions that keep no state of their own: the weapon, and the flag in DarkenWhenEmpty,
 * belong to the caller. MuzzlePosition is the common root, since Recoil, MakeProjectile and
 * MakeMuzzleFire all place their effect by it. Show is the null-tolerant switch behind the lights.
 */
#include "game/weapons/GunShot.h"

#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/BulletController.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponManager.h"

namespace sb::gun {

using eng::Vec2;
using eng::Vec3;

Vec3 MuzzlePosition(const Weapon& w, const eng::Object* muzzle) {
  Vec3 p = muzzle ? muzzle->transform.position() : w.transform()->position();
  p.z = 0;
  // A held gun passes through the ground, so that it never holds its creature off a wall
  // or a crate; what it fires starts on the holder's side of that ground.
  WeaponManager* hand = w.equipped ? w.ownerWeaponManager.get() : nullptr;
  eng::Object* body = hand ? hand->healthSystem.get() : nullptr;
  if (!body) return p;
  Vec2 from = body->transform.position().xy();
  Vec2 to = p.xy() - from;
  float reach = to.Length();
  // With the muzzle exactly on the body there is no direction to cast in, and the division below
  // would be by zero.
  if (reach <= 0) return p;
  if (eng::RaycastHit2D hit = eng::Physics2D::Raycast(from, to / reach, reach, hand->worldLayers, false))
    return Vec3(hit.point - to / reach * kGroundMargin, 0);
  return p;
}

void Recoil(Weapon& w, bool twice) {
  Vec2 kick = -w.transform()->up() * w.recoil();
  Hit recoil;
  recoil.force = Vec3(kick, 0);
  recoil.point = MuzzlePosition(w, w.point.get());
  w.Impact(recoil);
  // The hold is tested after Impact, so a gun that Impact knocks loose gives no second push.
  if (twice && w.equipped && w.ownerWeaponManager) w.ownerWeaponManager->AbsorbImpact(kick, false);
}

eng::Object* MakeProjectile(Weapon& w, const eng::Object* projectile, const eng::Object* muzzle, float speed) {
  if (!projectile) return nullptr;
  eng::Object* o = w.scene()->Instantiate(projectile, MuzzlePosition(w, muzzle), w.transform()->rotation());
  if (!o) return nullptr;
  SpiderController* shooter = w.equipped ? w.Spider() : nullptr;
  float damage = static_cast<float>(w.damage());
  if (auto* b = o->GetComponent<Bullet>()) {
    b->damage = damage;
    b->shooter = shooter;
    b->family = w.TypeName();
  }
  // The modular shots carry the gun's damage too, so an upgrade of it is felt.
  if (auto* c = o->GetComponent<BulletController>()) {
    c->damage = damage;
    c->shooter = shooter;
    c->family = w.TypeName();
  }
  // `speed` matters only to a projectile with a rigidbody; one without it keeps its own motion.
  if (auto* rb = o->GetComponent<eng::Rigidbody2D>()) rb->SetVelocity(w.transform()->up() * speed);
  return o;
}

eng::Object* MakeMuzzleFire(Weapon& w, const eng::Object* flash, const eng::Object* muzzle, bool attach) {
  if (!flash) return nullptr;
  return w.scene()->Instantiate(flash, MuzzlePosition(w, muzzle), w.transform()->rotation(),
                                attach ? &w.gameObject()->transform : nullptr);
}

void Shake(eng::CameraImpulseSource* source) {
  if (source) source->GenerateImpulse();
}

void Show(eng::Object* o, bool show) {
  // Acts only on a real change, so callers may pass optional objects and call this every frame.
  if (o && o->activeSelf() != show) o->SetActive(show);
}

void DarkenWhenEmpty(const Weapon& w, bool& disabled, std::initializer_list<eng::Object*> lights) {
  // A latch: once `disabled` is set, later ammo does not reopen it here.
  if (disabled || w.CurrentAmmo() != 0) return;
  for (eng::Object* o : lights) Show(o, false);
  disabled = true;
}

}  // namespace sb::gun
