/*
 * Keeps component types in two maps, from name to full record and from C++ type to name, so a
 * lookup by type goes through the name. The first registration of a name wins.
 */
#include "engine/core/TypeRegistry.h"

#include <map>

#include "engine/core/Log.h"

namespace eng::TypeRegistry {
namespace {
struct Tables {
  std::map<std::string, ComponentType> byName;
  std::map<std::type_index, std::string> byType;
};
// Built on first use, since ENG_COMPONENT registers during static initialisation, whose order
// across source files is not fixed.
Tables& T() {
  static Tables t;
  return t;
}
}  // namespace

void Register(ComponentType t) {
  auto& tables = T();
  if (tables.byName.count(t.name)) {
    Log::Error("component type registered twice: " + t.name);
    return;
  }
  tables.byType.emplace(t.type, t.name);
  // Copied first, because the record holding the name is moved from in the next call.
  std::string name = t.name;
  tables.byName.emplace(name, std::move(t));
}

const ComponentType* Find(const std::string& name) {
  auto& m = T().byName;
  auto it = m.find(name);
  // The pointer stays good as more types register, since map nodes do not move.
  return it == m.end() ? nullptr : &it->second;
}

const ComponentType* Of(const std::type_info& type) {
  auto& tables = T();
  auto it = tables.byType.find(std::type_index(type));
  return it == tables.byType.end() ? nullptr : Find(it->second);
}

std::vector<std::string> Names() {
  std::vector<std::string> out;
  for (auto& [n, t] : T().byName) out.push_back(n);
  return out;
}

}  // namespace eng::TypeRegistry
