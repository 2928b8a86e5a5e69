/*
 * Lists the two currencies and pairs each value with its name, which sits at its index.
 */
#pragma once
#include "engine/core/Fields.h"

namespace sb {

enum class CurrencyType {
  Coin = 0,
  Gem = 1,
};

}  // namespace sb

template <>
struct eng::EnumNames<sb::CurrencyType> {
  static constexpr const char* const kNames[] = {"Coin", "Gem"};
  static constexpr const char* const* names = kNames;
  static constexpr int count = 2;
};
