#pragma once
// Component types by name, so content can name them and copies can be made.
//   ENG_COMPONENT(Stabilizer)   // in Stabilizer.cpp, at namespace scope
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class Component;

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  // A fresh default-made one (a copy is one of these given the template's fields).
  std::function<std::unique_ptr<Component>()> create;
};

namespace TypeRegistry {
void Register(ComponentType t);
const ComponentType* Find(const std::string& name);
const ComponentType* Of(const std::type_info& type);
std::vector<std::string> Names();
}  // namespace TypeRegistry

template <class T>
bool RegisterComponent(const char* name) {
  TypeRegistry::Register({name, typeid(T), [] { return std::unique_ptr<Component>(detail::StampPasses(new T())); }});
  return true;
}

}  // namespace eng

#define ENG_CONCAT_INNER(a, b) a##b
#define ENG_CONCAT(a, b) ENG_CONCAT_INNER(a, b)
#define ENG_COMPONENT(T) \
  [[maybe_unused]] static const bool ENG_CONCAT(kComponentRegistered_, __LINE__) = ::eng::RegisterComponent<T>(#T);
