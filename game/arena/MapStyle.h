#pragma once
// An arena style: the ground art and edge colour, and (by its id) the background.
#include "engine/assets/Asset.h"
#include "game/arena/SpriteShapeProfile.h"

namespace sb {

class MapStyle : public eng::Asset {
 public:
  int id = 0;
  eng::Color groundEdgeColor = eng::Color::Black();
  sb::SpriteShapeProfile SpriteShapeProfile;

  void Fields(eng::FieldVisitor& v) override {
    v("id", id);
    v("groundEdgeColor", groundEdgeColor);
    v("SpriteShapeProfile", SpriteShapeProfile);
  }
};

}  // namespace sb
