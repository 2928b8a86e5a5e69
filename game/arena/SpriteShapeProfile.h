#pragma once
// The look of a ground shape: the art tiled over its inside, the strip along its
// outline, and the cap art laid along the edges that face up (grass, snow, moss).
#include <string>

#include "engine/core/Fields.h"

namespace sb {

struct SpriteShapeProfile {
  std::string fillSprite;
  eng::Color fillColor = eng::Color::White();
  float fillTileSize = 40;
  float edgeWidth = 2;
  std::string edgeSprite;  // empty: no caps; tiled at its own size along each edge
  float edgeSink = 0.35f;  // share of a cap's height sunk into the ground

  void Fields(eng::FieldVisitor& v) {
    v("fillSprite", fillSprite);
    v("fillColor", fillColor);
    v("fillTileSize", fillTileSize);
    v("edgeWidth", edgeWidth);
    v("edgeSprite", edgeSprite);
    v("edgeSink", edgeSink);
  }
};

}  // namespace sb
