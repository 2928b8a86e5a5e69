/*
 * Puts copies of a catalogue weapon at a fixed point. Update checks the permission, the delay and
 * the last copy's distance, then starts Spawn, which places an inactive copy and activates it
 * after the warning time. Both use lastWeapon, which is set before that wait begins.
 */
#include "game/weapons/AutoSpawnWeapon.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/rules/MatchRules.h"
#include "game/shared/Singleton.h"
#include "game/weapons/Weapon.h"

namespace sb {

void AutoSpawnWeapon::Fields(eng::FieldVisitor& v) {
  v("weaponID", weaponID);
  v("spawnDelay", spawnDelay);
  v("distanceRespawn", distanceRespawn);
  v("CanSpawn", CanSpawn);
  v("preSpawnFX", preSpawnFX);
}

void AutoSpawnWeapon::Update() {
  if (!CanSpawn) return;
  float now = eng::Time::time();
  if (now < lastTimeSpawn + spawnDelay) return;
  eng::Vec2 here = transform()->position().xy();
  if (lastWeapon && eng::Vec2::Distance(lastWeapon->transform()->position().xy(), here) < distanceRespawn) return;
  const ICatalogue* catalogue = MatchRules::Of(*scene()).catalogue;
  Weapon* weapon = catalogue ? catalogue->GetWeapon(weaponID) : nullptr;
  if (!weapon) return;
  // Set only once a weapon was found, so a missing one is looked up again on the next update.
  lastTimeSpawn = now;
  StartCoroutine(Spawn(weapon));
}

eng::Sequence AutoSpawnWeapon::Spawn(Weapon* weaponTemplate) {
  eng::Vec3 here = transform()->position();
  if (preSpawnFX) scene()->Instantiate(preSpawnFX.get(), here, 0.f);
  Weapon* copy = scene()->Instantiate(weaponTemplate, here, std::nullopt, transform());
  copy->transform()->SetRotation(-90);
  copy->gameObject()->SetActive(false);
  lastWeapon = copy;
  eng::Ref<Weapon> made = copy;
  co_await eng::WaitForSeconds{kPreSpawnTime};
  // The copy may be destroyed during the wait, so the reference is tested first.
  if (made) made->gameObject()->SetActive(true);
}

}  // namespace sb

using sb::AutoSpawnWeapon;
SB_COMPONENT(AutoSpawnWeapon)
