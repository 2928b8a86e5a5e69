#pragma once
#include <string_view>

#include "engine/core/Fields.h"

namespace sb {

// What a mission, achievement or in-match challenge counts. The values are not
// contiguous (8 is unused); saved keys carry the name, not the number.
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

// The name used inside save keys ("Kill"); empty for a value outside the list.
constexpr std::string_view MissionTypeName(MissionType t) {
  switch (t) {
    case MissionType::Login: return "Login";
    case MissionType::Kill: return "Kill";
    case MissionType::DealDamage: return "DealDamage";
    case MissionType::Shooting: return "Shooting";
    case MissionType::Headshot: return "Headshot";
    case MissionType::PickupWeapon: return "PickupWeapon";
    case MissionType::WebMaker: return "WebMaker";
    case MissionType::EarnCoin: return "EarnCoin";
    case MissionType::Victory: return "Victory";
    case MissionType::Move: return "Move";
  }
  return {};
}

}  // namespace sb

// In content files a type is written by its name; 8 has none.
template <>
struct eng::EnumNames<sb::MissionType> {
  static constexpr const char* const kNames[] = {"Login",  "Kill",       "DealDamage", "Shooting", "Headshot", "PickupWeapon",
                                                 "WebMaker", "EarnCoin", "",           "Victory",  "Move"};
  static constexpr const char* const* names = kNames;
  static constexpr int count = 11;
};
