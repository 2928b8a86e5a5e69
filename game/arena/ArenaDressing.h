#pragma once
// The scene-wide dressing of an arena, from content: the backgrounds a map style picks
// from, the weathers and the decal container.
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace sb {

inline void ArenaDressing(eng::Scene& s) {
  for (const char* list : {"Background", "Weather", "Decals"}) {
    try {
      for (const std::string& p : eng::Assets::List(list)) s.Instantiate(eng::Assets::LoadTemplate(p), eng::Vec3{});
    } catch (const eng::AssetError& e) {
      eng::Log::Error(std::string("arena dressing: ") + e.what());
    }
  }
}

}  // namespace sb
