#pragma once
// What a mission, achievement or in-match challenge counts. The numbers are stored.
namespace sb {

enum class MissionType {
  Login = 0,
  Kill = 1,
  DealDamage = 2,
  Shooting = 3,
  Headshot = 4,
  PickupWeapon = 5,
  WebMaker = 6,
  EarnCoin = 7,
  Victory = 9,
  Move = 10,
};

}  // namespace sb
