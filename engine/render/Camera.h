#pragma once
// The camera looks along +z from its position (z = -10 by default) with a vertical field
// of view. What lies on a plane at distance d is seen 2 d tan(fov / 2) high, so nearer
// planes look larger. Screen coordinates are pixels, origin top-left, y down.
#include "engine/core/Object.h"

namespace eng {

class Camera : public Behaviour {
 public:
  float fieldOfView = 60;  // degrees, vertical
  Color backgroundColor{0.09f, 0.10f, 0.13f, 1};
  // The output in pixels; the render system sets it every frame (1280 x 720 until then).
  int pixelWidth = 1280, pixelHeight = 720;
  // Which of the three renderers draws the view: 0 low (no lights, fewer particles),
  // 1 medium, 2 high (wider light glows, and what is marked for high detail).
  static constexpr int kLowRenderer = 0, kMediumRenderer = 1, kHighRenderer = 2;
  int rendererIndex = kMediumRenderer;

  void Fields(FieldVisitor& v) override {
    v("fieldOfView", fieldOfView);
    v("backgroundColor", backgroundColor);
    v("rendererIndex", rendererIndex);
  }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The camera tagged "MainCamera", else the first enabled camera of the current scene;
  // nullptr when there is none.
  static Camera* main();

  float aspect() const { return pixelHeight > 0 ? static_cast<float>(pixelWidth) / pixelHeight : 1.f; }
  // The height of the view on the plane at world z `planeZ`.
  float VisibleHeight(float planeZ = 0) const;
  float VisibleWidth(float planeZ = 0) const { return VisibleHeight(planeZ) * aspect(); }
  // The view on the plane z = planeZ as a world rectangle.
  Rect ViewRect(float planeZ = 0) const;
  // Pixels per world unit on the plane z = planeZ (0 when the plane is behind the camera).
  float PixelsPerUnit(float planeZ = 0) const;

  Vec2 WorldToScreenPoint(Vec3 world) const;
  // The point on the plane z = planeZ under a pixel.
  Vec2 ScreenToWorldPoint(Vec2 pixel, float planeZ = 0) const;
  // Whether a world rectangle on the plane z overlaps the view.
  bool IsVisible(const Rect& worldBounds, float planeZ = 0) const;
  bool IsVisible(const class Drawable& d) const;

  // A camera with no object: the default view used when a scene has no camera.
  struct View {
    Vec3 position{0, 0, -10};
    float fieldOfView = 60;
    int pixelWidth = 1280, pixelHeight = 720;
    int rendererIndex = kMediumRenderer;
  };
  View view() const;
  static float VisibleHeight(const View& v, float planeZ);
  static Vec2 WorldToScreen(const View& v, Vec3 world);
};

}  // namespace eng
