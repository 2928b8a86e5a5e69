#pragma once
// The spawn points of a dropper are dealt from a bag: every point once before any point
// twice. `all` holds every point's index; `left` those not dealt since the bag was last
// filled.
#include <vector>

namespace sb::SpawnBag {

// 0 ... n-1.
std::vector<int> Indices(int n);
// A point drawn uniformly from `left` and taken out of it; the bag is filled again from
// `all` when it runs empty (so the last point of one filling may be the first of the
// next). -1 when there are no points at all.
int Draw(std::vector<int>& left, const std::vector<int>& all);

}  // namespace sb::SpawnBag
