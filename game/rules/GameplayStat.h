#pragma once
// What one creature did in a match: kills, damage, shots, distance, web lines... The
// missions and the season pass read it at the end of the match.
#include <cstdint>

#include "engine/core/Fields.h"

namespace sb {

struct GameplayStat {
  int32_t kill = 0;
  float damage = 0;
  int32_t shoot = 0;
  int32_t headshot = 0;
  float moveUnit = 0;
  int32_t webMaker = 0;
  int32_t pickupWeapon = 0;
  int32_t throwWeapon = 0;
  float vacuum = 0;
  float killWhileAir = 0;
  float killWithRocket = 0;
  float killWithSaber = 0;
  float killWithSniper = 0;
  float killWithLaserCanon = 0;
  float killWithElectricGun = 0;
  float killWithWaterSpray = 0;
  float pickupItem = 0;

  // Field by field, in the order above (reports, scenario lines, inspection).
  void Fields(eng::FieldVisitor& v);
};

}  // namespace sb
