#pragma once
// Pointer events (mouse or touch) routed to widgets. The window's input code feeds
// UIInput with positions in window pixels; UIInput finds the topmost widget under the
// pointer and keeps sending that widget the pointer's moves until it is released.
#include <map>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

namespace eng::ui {

struct PointerEvent {
  int pointerId = 0;
  Vec2 windowPosition;  // window pixels: origin top-left, y down
  Vec2 position;        // canvas units: origin at the screen centre, y up
  Vec2 delta;           // canvas units moved since this pointer's last event
  Vec2 pressPosition;   // canvas units where the pointer went down
  Canvas* canvas = nullptr;
  bool dragging = false;  // moved further than the drag threshold since going down
};

// Something that answers the pointer. Its hit area is the UIRect on the same object.
class UIEventTarget : public Component {
 public:
  virtual void OnPointerDown(const PointerEvent&) {}
  // Released, wherever the pointer is now.
  virtual void OnPointerUp(const PointerEvent&) {}
  // Released over the object it went down on (after OnPointerUp).
  virtual void OnPointerClick(const PointerEvent&) {}
  // Moved while held; sent to the object it went down on, wherever the pointer is.
  virtual void OnPointerDrag(const PointerEvent&) {}
  // A drag that this target turns into scrolling means the press was not a click.
  virtual bool CancelsClickOnDrag() const { return false; }
};

class UIInput : public SceneSystem {
 public:
  // The scene's input router, made on first use.
  static UIInput& Of(Scene& scene);

  float dragThreshold = 8;  // window pixels

  void PointerDown(Vec2 windowPixel, int pointerId = 0);
  void PointerMove(Vec2 windowPixel, int pointerId = 0);
  void PointerUp(Vec2 windowPixel, int pointerId = 0);
  // The window lost the pointer (focus lost, touch cancelled): release without clicks.
  void CancelAll();

  // The topmost object under the point that takes or blocks pointer events, or none.
  Object* Raycast(Vec2 windowPixel, Canvas** canvas = nullptr) const;
  // The object this pointer went down on, while it is held.
  Object* Pressed(int pointerId = 0) const;

  // Where the last pointer event happened, in window pixels (origin top-left, y down)
  // and in screen pixels (origin bottom-left, y up).
  static Vec2 LastEventWindowPosition();
  static Vec2 LastEventScreenPosition();

 private:
  struct Pointer {
    Ref<Object> pressed;
    Ref<Canvas> canvasRef;
    Vec2 pressWindow, pressCanvas, lastCanvas;
    bool dragging = false;
  };
  PointerEvent MakeEvent(const Pointer& p, Vec2 windowPixel, int id) const;
  static void Deliver(Object* o, const std::function<void(UIEventTarget*)>& fn);

  Scene* scene_ = nullptr;
  std::map<int, Pointer> pointers_;
};

}  // namespace eng::ui
