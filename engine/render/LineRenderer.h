#pragma once
// A polyline with a width and a colour that run from its start to its end.
#include <functional>

#include "engine/render/Drawable.h"

namespace eng {

class LineRenderer : public Drawable {
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;  // false: positions are in the object's local space
  bool loop = false;
  float startWidth = 1, endWidth = 1;
  Color startColor = Color::White(), endColor = Color::White();
  BlendMode blend = BlendMode::Alpha;

  // Works the points out just before the line is drawn or measured, for a line whose
  // points cost a query and matter only when shown (an aiming laser's reach). It belongs
  // to whoever set it: it is no field, so a copy of the component starts without one.
  struct BeforeDraw {
    std::function<void()> fn;
  };
  BeforeDraw beforeDraw;

  void Fields(FieldVisitor& v) override;
  void Draw(DrawContext& ctx) override;
  Rect WorldBounds() const override;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(0, n))); }
  void SetPosition(int i, Vec3 p) {
    if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p;
  }
  Vec3 GetPosition(int i) const { return positions.at(static_cast<size_t>(i)); }

 private:
  std::vector<Vertex> scratch_;
  std::vector<int> idx_;
};

}  // namespace eng
