#pragma once
// A sprite: an SVG from content/art, drawn at its natural size or at `size`, tinted,
// flipped, tiled or nine-sliced, and partly filled.
#include "engine/render/Drawable.h"

namespace eng {

enum class SpriteDrawMode { Simple, Sliced, Tiled };
enum class SpriteFillMethod { None, Horizontal, Vertical };
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

template <> struct EnumNames<SpriteDrawMode> {
  static constexpr const char* list[] = {"Simple", "Sliced", "Tiled"};
  static constexpr const char* const* names = list;
  static constexpr int count = 3;
};
template <> struct EnumNames<SpriteFillMethod> {
  static constexpr const char* list[] = {"None", "Horizontal", "Vertical"};
  static constexpr const char* const* names = list;
  static constexpr int count = 3;
};
template <> struct EnumNames<SpriteMaskInteraction> {
  static constexpr const char* list[] = {"None", "VisibleInsideMask", "VisibleOutsideMask"};
  static constexpr const char* const* names = list;
  static constexpr int count = 3;
};

class SpriteRenderer : public Drawable {
 public:
  std::string sprite;            // art name; empty draws a plain rectangle of `color`
  Color color = Color::White();  // tint and alpha
  bool flipX = false, flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vec2 size;                 // world units; (0, 0) = the SVG's natural size (or 1 x 1)
  Vec2 pivot{0.5f, 0.5f};    // 0..1 within the rectangle
  Vec2 sliceBorder;          // sliced: the border kept unstretched, in local units
  SpriteFillMethod fillMethod = SpriteFillMethod::None;
  float fillAmount = 1;      // 0..1
  int fillOrigin = 0;        // 0: from the left / bottom, 1: from the right / top
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  void Fields(FieldVisitor& v) override;
  void Draw(DrawContext& ctx) override;
  Rect WorldBounds() const override;

  // The size the sprite is drawn at (local units).
  Vec2 DrawSize() const;
};

// A rectangular cut: sprites below it (on its object or its descendants) that are
// VisibleInsideMask are clipped to its screen rectangle. The backend has no stencil, so
// the cut is the mask's bounding box on screen; rotated masks cut their bounding box.
class SpriteMask : public Behaviour {
 public:
  Vec2 size{1, 1};
  Vec2 offset;

  void Fields(FieldVisitor& v) override {
    v("size", size);
    v("offset", offset);
  }
  std::optional<PixelRect> ScreenRect(DrawContext& ctx) const;
};

}  // namespace eng
