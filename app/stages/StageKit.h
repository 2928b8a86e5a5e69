#pragma once
// Pieces every stage builds the same way.
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace stage {

// The stage's main camera at a place, clearing to a colour.
inline eng::Object* StageCamera(eng::Scene& s, eng::Vec3 at, eng::Color background) {
  eng::Object* cam = s.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform.SetPosition(at);
  cam->AddComponent<eng::Camera>()->backgroundColor = background;
  return cam;
}

// The scene-wide dressing of an arena, from content: the backgrounds a map style picks
// from, the weathers and the decal container.
inline void ArenaDressing(eng::Scene& s) {
  for (const char* list : {"Background", "Weather", "Decals"}) {
    try {
      for (const std::string& p : eng::Assets::List(list)) s.Instantiate(eng::Assets::LoadTemplate(p), eng::Vec3{});
    } catch (const eng::AssetError& e) {
      eng::Log::Error(std::string("arena dressing: ") + e.what());
    }
  }
}

}  // namespace stage
