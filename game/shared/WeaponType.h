#pragma once
// The kind of a weapon. The values are fixed by saved data and the AI's tactics and are
// not contiguous; content writes them as numbers.
namespace sb {

enum class WeaponType {
  RailVolver = 0,
  ParticleBlade = 2,
  Uzi = 4,
  Shotgun = 6,
  Ak = 8,
  M16A6 = 10,
  ParticleBlade2Dir = 12,
  Sniper = 14,
  ElectricGun = 15,
  TwoMuzzle = 16,
  FlameGun = 18,
  GatlingGun = 20,
  Rocket = 22,
  XGun = 24,
  LaserCannon = 26,
  Grenade = 101,
  Mine = 102,
  BubbleGun = 201,
  WaterSprayGun = 202,
  Mauser = 1000,
};

// Every value, in order.
inline constexpr WeaponType kAllWeaponTypes[] = {
    WeaponType::RailVolver, WeaponType::ParticleBlade, WeaponType::Uzi,         WeaponType::Shotgun,
    WeaponType::Ak,         WeaponType::M16A6,         WeaponType::ParticleBlade2Dir, WeaponType::Sniper,
    WeaponType::ElectricGun, WeaponType::TwoMuzzle,    WeaponType::FlameGun,    WeaponType::GatlingGun,
    WeaponType::Rocket,     WeaponType::XGun,          WeaponType::LaserCannon, WeaponType::Grenade,
    WeaponType::Mine,       WeaponType::BubbleGun,     WeaponType::WaterSprayGun, WeaponType::Mauser,
};

// The blades take a hand-steered aim; every other weapon is aimed for its holder.
constexpr bool AcceptsManualAim(WeaponType t) {
  return t == WeaponType::ParticleBlade || t == WeaponType::ParticleBlade2Dir;
}

}  // namespace sb
