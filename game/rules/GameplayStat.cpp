/*
 * Shows each match statistic to a field visitor under its member's own name. Renaming a key here
 * changes what visitors see, so anything that looks a statistic up by name must change with it.
 */
#include "game/rules/GameplayStat.h"

namespace sb {

void GameplayStat::Fields(eng::FieldVisitor& v) {
  v("kill", kill);
  v("damage", damage);
  v("shoot", shoot);
  v("headshot", headshot);
  v("moveUnit", moveUnit);
  v("webMaker", webMaker);
  v("pickupWeapon", pickupWeapon);
  v("throwWeapon", throwWeapon);
  v("vacuum", vacuum);
  v("killWhileAir", killWhileAir);
  v("killWithRocket", killWithRocket);
  v("killWithSaber", killWithSaber);
  v("killWithSniper", killWithSniper);
  v("killWithLaserCanon", killWithLaserCanon);
  v("killWithElectricGun", killWithElectricGun);
  v("killWithWaterSpray", killWithWaterSpray);
  v("pickupItem", pickupItem);
}

}  // namespace sb
