#pragma once
// The UI root. Canvas units are pixels of a screen `referenceHeight` tall, origin at the
// screen centre, y up; on the real window they are scaled by window height / reference
// height, so a layout keeps its proportions at every size and wider windows show more
// at the sides.
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UIDrawList.h"

namespace eng::ui {

class UIWidget;

class Canvas : public Component {
 public:
  float referenceHeight = 720;
  int sortOrder = 0;  // canvases of higher order are drawn on top and hit first

  void Fields(FieldVisitor& v) override;
  void Awake() override;  // puts the scene's UI on the window (see UIScreen)
  void Start() override;
  void LateUpdate() override;

  // The window, in pixels; shared by every canvas (there is one window).
  static void SetScreenSize(int width, int height);
  static int ScreenWidth();
  static int ScreenHeight();

  float scale() const;  // window pixels per canvas unit
  Vec2 size() const;    // the whole window in canvas units
  Rect rect() const;    // the whole window in canvas units, centred on the origin

  Vec2 WindowToCanvas(Vec2 windowPixel) const;  // window pixels: origin top-left, y down
  Vec2 CanvasToWindow(Vec2 canvasPoint) const;
  Vec2 WorldToCanvas(Vec2 world) const;
  Vec2 CanvasToWorld(Vec2 canvasPoint) const;

  // Re-places every anchored rectangle under this canvas, parents before children.
  void UpdateLayout();
  void EnsureLayout();
  // This frame's commands of every visible widget, bottom to top.
  void BuildDrawList(UIDrawList& out);

  // One visible thing under the canvas, as the draw and the pointer see it.
  struct Visit {
    Component* component;
    float alpha;            // product of the alpha groups above it
    bool interactable;      // no alpha group above it blocks input
    bool clipped;
    Rect clip;              // canvas units
    int order;              // tree order
  };
  // Walks the active tree in order, calling `fn` for every enabled component.
  void Walk(const std::function<void(const Visit&)>& fn) const;

 private:
  long layoutGeneration_ = -1;
};

}  // namespace eng::ui
