/*
 * Keeps one shared generator behind free functions; the random values all come from Next(), so a
 * seed fixes the whole run of results.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace eng::Random {
namespace {
struct Gen {
  std::mt19937 engine{12345u};
  uint64_t seed = 12345u;
};
Gen& G() {
  static Gen g;
  return g;
}
}  // namespace

void Seed(uint64_t seed) {
  G().seed = seed;
  // Both halves go in, so the upper 32 bits of the seed count too.
  std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
  G().engine.seed(seq);
}
uint64_t CurrentSeed() { return G().seed; }
uint32_t Next() { return static_cast<uint32_t>(G().engine()); }

float Value() { return static_cast<float>(static_cast<double>(Next()) / 4294967295.0); }

float Range(float min, float max) { return min + (max - min) * Value(); }

int Range(int min, int max) {
  if (max <= min) return min;
  // 64 bits hold spans that overflow an int. For Range(3, 6), a draw of 7 gives 3 + 7 % 3 = 4.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

Vec2 OnUnitCircle() {
  float a = Range(0.f, 2 * kPi);
  return {std::cos(a), std::sin(a)};
}
Vec2 InsideUnitCircle() { return OnUnitCircle() * std::sqrt(Value()); }
bool Chance(float p) { return Value() < p; }

}  // namespace eng::Random
