#pragma once
// Weapon families built in code on the weapons kit: a family component with its
// parameter table, lying at a point with its barrel along a direction.
#include <vector>

#include "weapons/WeaponsKit.h"

namespace weapons_test {

class FamilyKit : public WeaponsKit {
 protected:
  // Templates (projectiles, blasts) live here, outside the running scene.
  eng::Scene templates{"templates", false};

  // A loose weapon of family T at `at`, barrel (its up axis) turned by `angle` degrees:
  // -90 points it to the right. `setup` runs before it wakes.
  template <class T, class F>
  T* Make(Vec2 at, std::vector<sb::WeaponParameter> rows, F setup, float angle = -90) {
    eng::Object* o = scene->CreateObject("weapon");
    o->SetActive(false);
    o->layer = Layer("Pickup");
    o->transform.SetPosition(at);
    o->transform.SetRotation(angle);
    auto* rb = o->AddComponent<eng::Rigidbody2D>();
    rb->gravityScale = 0;
    rb->drag = 0;
    o->AddComponent<eng::BoxCollider2D>()->SetSize({2, 6});
    auto* w = o->AddComponent<T>();
    w->Property = Property(std::move(rows));
    w->grip = scene->CreateObject("Grip", o);
    setup(*w);
    o->SetActive(true);
    return w;
  }
  template <class T>
  T* Make(Vec2 at, std::vector<sb::WeaponParameter> rows, float angle = -90) {
    return Make<T>(at, std::move(rows), [](T&) {}, angle);
  }

  static std::vector<sb::WeaponParameter> Gun(float damage, float ammo, float rate, float recoil = 10) {
    return {Fixed(WeaponParameterType::Damage, damage), Fixed(WeaponParameterType::Ammo, ammo),
            Fixed(WeaponParameterType::ShootingRate, rate), Fixed(WeaponParameterType::Recoil, recoil)};
  }

  // Steps until the weapon's ammunition drops (or `limit` steps pass); returns the count.
  int StepsUntilShot(sb::Weapon* w, int limit = 200) {
    float before = w->CurrentAmmo();
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (w->CurrentAmmo() < before) return i;
    }
    return -1;
  }
};

}  // namespace weapons_test
