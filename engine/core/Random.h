#pragma once
// The one seeded random generator. Float draws cover closed intervals [min, max],
// integer draws half-open ranges [min, max).
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace eng::Random {

void Seed(uint64_t seed);
uint64_t CurrentSeed();
float Range(float min, float max);
int Range(int min, int max);
float Value();                 // [0, 1]
Vec2 InsideUnitCircle();
Vec2 OnUnitCircle();
bool Chance(float probability);
// Raw 32-bit draw, for shuffles.
uint32_t Next();

template <class It>
void Shuffle(It first, It last) {
  for (auto n = last - first; n > 1; --n) {
    auto j = static_cast<decltype(n)>(Next() % static_cast<uint32_t>(n));
    std::swap(first[n - 1], first[j]);
  }
}

}  // namespace eng::Random
