#pragma once
// A ground drawn from its outline: the inside filled with a tiled texture, the outline
// traced by an edge strip whose colour the arena style sets.
#include "engine/render/Drawable.h"

namespace eng {

class SpriteShapeRenderer : public Drawable {
 public:
  std::vector<Vec2> points;  // local outline, either winding
  bool closed = true;        // false: an open path with an edge and no fill
  std::string fillSprite;    // art tiled over the inside; empty: plain fillColor
  Color fillColor = Color::White();
  float fillTileSize = 8;    // local units per copy of the fill art
  Color edgeColor = Color::Black();
  float edgeWidth = 1;       // local units, centred on the outline

  void Fields(FieldVisitor& v) override;
  void Draw(DrawContext& ctx) override;
  Rect WorldBounds() const override;

  // What an arena style changes: the fill art and the edge colour.
  void SetStyle(const std::string& fill, Color edge) {
    fillSprite = fill;
    edgeColor = edge;
  }
  // Triangles of the fill in local units (rebuilt when the outline changes).
  struct FillVertex {
    Vec2 local, uv;
  };
  const std::vector<FillVertex>& FillMesh(std::vector<int>& indices);

 private:
  // overlap: how far neighbouring tile pieces reach into each other (local units).
  void Rebuild(float overlap);
  std::vector<Vec2> builtFor_;
  float builtTile_ = 0;
  float builtOverlap_ = 0;
  std::vector<FillVertex> fill_;
  std::vector<int> fillIdx_;
  std::vector<Vertex> scratch_;
};

}  // namespace eng
