#pragma once
// Physics layers by name (at most 32) and masks over them. The names come from content.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace eng {

namespace Layers {
// -1 when the name is unknown.
int NameToLayer(const std::string& name);
std::string LayerToName(int layer);
// Replaces every layer name; index i is layer i. Layer 0 is always "Default".
void SetNames(const std::vector<std::string>& names);
const std::vector<std::string>& Names();
}  // namespace Layers

struct LayerMask {
  uint32_t value = 0;
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
  constexpr bool operator==(const LayerMask&) const = default;
  static LayerMask GetMask(std::initializer_list<const char*> names);
  static constexpr LayerMask Everything() { return {0xffffffffu}; }
  static constexpr LayerMask Of(int layer) { return {layer >= 0 && layer < 32 ? (1u << layer) : 0u}; }
};

}  // namespace eng
