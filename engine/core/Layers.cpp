/*
 * Keeps one shared list of layer names, where a name's index is its layer number, and turns names
 * into numbers and masks.
 */
#include "engine/core/Layers.h"

namespace eng {
namespace {
std::vector<std::string>& N() {
  static std::vector<std::string> names{"Default"};
  return names;
}
}  // namespace

namespace Layers {
int NameToLayer(const std::string& name) {
  auto& n = N();
  // With duplicate names the lowest index wins.
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == name) return static_cast<int>(i);
  return -1;
}
std::string LayerToName(int layer) {
  auto& n = N();
  return layer >= 0 && layer < static_cast<int>(n.size()) ? n[layer] : std::string();
}
void SetNames(const std::vector<std::string>& names) {
  N() = names;
  if (N().empty()) N().push_back("Default");
  // A mask has 32 bits, so a higher index could not be shifted into it.
  if (N().size() > 32) N().resize(32);
}
const std::vector<std::string>& Names() { return N(); }
}  // namespace Layers

LayerMask LayerMask::GetMask(std::initializer_list<const char*> names) {
  LayerMask m;
  for (const char* n : names) {
    int l = Layers::NameToLayer(n);
    // Unknown names add nothing; layers 0 and 3 give 1 | 8 = 9.
    if (l >= 0) m.value |= 1u << l;
  }
  return m;
}

}  // namespace eng
