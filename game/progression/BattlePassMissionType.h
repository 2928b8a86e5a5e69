#pragma once
// What a season-pass mission counts. The numbers are stored.
namespace sb {

enum class BattlePassMissionType {
  CompleteLevel = 0,
  WinLevel = 1,
  Kill = 2,
  PickUpWeapon = 3,
  PickUpItem = 4,
  KillWithSaber = 5,
  KillWithSniper = 6,
  DealDamage = 7,
  KillWithLaserCanon = 8,
  KillWhileAir = 9,
  Headshot = 10,
  CompleteDailyMission = 11,
  Shoot = 12,
  KillWithRocket = 13,
  KillWithElectricGun = 14,
  KillWithWaterSpray = 15,
  CompleteLevelWith50Heal = 16,
};

}  // namespace sb
