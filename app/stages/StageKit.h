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

}  // namespace stage
