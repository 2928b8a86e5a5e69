#pragma once
// Base of everything the render system draws in the world: a sorting layer and an order
// within it. Enabled drawables register with their scene's RenderSystem.
#include <string>

#include "engine/core/Object.h"
#include "engine/render/DrawContext.h"

namespace eng {

class Drawable : public Behaviour {
 public:
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  // The lowest renderer (Camera::rendererIndex) that draws it: 0 always; lights ask for 1.
  int detail = 0;

  void Fields(FieldVisitor& v) override {
    v("sortingLayer", sortingLayer);
    v("sortingOrder", sortingOrder);
    v("detail", detail);
  }
  void OnEnable() override;
  void OnDisable() override;

  virtual void Draw(DrawContext& ctx) = 0;
  // The world rectangle it covers, for culling and visibility checks.
  virtual Rect WorldBounds() const = 0;
  // Seen by the main camera (false without one).
  bool isVisible() const;

 private:
  friend class RenderSystem;
  long registration_ = 0;
};

// Bounds of a few local points under a transform.
Rect BoundsOf(const Transform& t, const Vec2* local, int n);

}  // namespace eng
