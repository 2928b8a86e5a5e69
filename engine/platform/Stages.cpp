/*
 * Keeps scene builders by name in a map made on first use, so registration from static
 * initialisers works in whatever order they run; registering a name again replaces its builder.
 */
#include "engine/platform/Stages.h"

#include <map>

namespace eng::Stages {
namespace {
std::map<std::string, Builder>& M() {
  static std::map<std::string, Builder> m;
  return m;
}
}  // namespace
bool Register(const std::string& name, Builder b) {
  M()[name] = std::move(b);
  return true;
}
const Builder* Find(const std::string& name) {
  auto it = M().find(name);
  return it == M().end() ? nullptr : &it->second;
}
std::vector<std::string> Names() {
  std::vector<std::string> out;
  for (auto& [n, b] : M()) out.push_back(n);
  return out;
}
}  // namespace eng::Stages
