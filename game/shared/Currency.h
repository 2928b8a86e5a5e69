#pragma once
#include <cstdint>

#include "engine/core/Fields.h"
#include "game/shared/CurrencyType.h"

namespace sb {

// An amount of one currency: a price, a reward.
struct Currency {
  CurrencyType type = CurrencyType::Coin;
  int64_t value = 0;

  Currency() = default;
  Currency(CurrencyType t, int64_t v) : type(t), value(v) {}

  void Fields(eng::FieldVisitor& v) {
    v("type", type);
    v("value", value);
  }
};

}  // namespace sb
