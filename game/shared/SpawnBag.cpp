/*
 * Deals random indices from a bag that the caller owns, refilling it from the full list.
 */
#include "game/shared/SpawnBag.h"

#include "engine/core/Random.h"

namespace sb::SpawnBag {

std::vector<int> Indices(int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(i);
  return out;
}

int Draw(std::vector<int>& left, const std::vector<int>& all) {
  // Serves a caller whose bag starts out empty.
  if (left.empty()) left = all;
  if (left.empty()) return -1;
  size_t i = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(left.size())));
  int index = left[i];
  left.erase(left.begin() + static_cast<long>(i));
  if (left.empty()) left = all;
  return index;
}

}  // namespace sb::SpawnBag
