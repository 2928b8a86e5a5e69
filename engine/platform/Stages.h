#pragma once
// Named stages: small scenes built in code for screenshots, demos and checks
// (`silkbrawl --stage NAME`). Each room registers its own from a static initialiser:
//   ENG_STAGE("render-test", [](eng::Scene& s) { ... });
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace eng::Stages {

using Builder = std::function<void(Scene&)>;
bool Register(const std::string& name, Builder b);
const Builder* Find(const std::string& name);
std::vector<std::string> Names();

}  // namespace eng::Stages

#define ENG_STAGE(name, ...) \
  [[maybe_unused]] static const bool ENG_CONCAT(kStageRegistered_, __LINE__) = ::eng::Stages::Register(name, __VA_ARGS__);
