#pragma once
// A window onto content larger than itself: dragged by the pointer, carried on by its
// momentum, cut to its own rectangle, and sprung back when pulled past the content's
// edges. Runs on real time, so it scrolls while the game is paused.
#include "engine/core/Event.h"
#include "engine/ui/UIInput.h"

namespace eng::ui {

enum class ScrollMovement { Horizontal, Vertical, Unrestricted };

class ScrollView : public UIEventTarget {
 public:
  ScrollMovement movement = ScrollMovement::Vertical;
  bool clip = true;
  Ref<Object> content;         // the moved object; empty: the first child
  float momentumDamping = 8;   // per second; 0 stops at once on release
  float springStrength = 12;   // per second; higher springs back faster
  bool restrictWithinBounds = true;

  Event<> onDragStarted;
  Event<> onDragFinished;
  Event<> onStoppedMoving;  // at rest again after a drag, its momentum and any spring

  void Fields(FieldVisitor& v) override;
  void Update() override;
  void OnDisable() override;

  void OnPointerDown(const PointerEvent& e) override { BeginDrag(e); }
  void OnPointerDrag(const PointerEvent& e) override { Drag(e); }
  void OnPointerUp(const PointerEvent& e) override { EndDrag(e); }
  bool CancelsClickOnDrag() const override { return true; }

  // Used by the scroll view's own hit area and by DragScrollView on its children.
  void BeginDrag(const PointerEvent& e);
  void Drag(const PointerEvent& e);
  void EndDrag(const PointerEvent& e);

  Object* contentObject() const;
  Rect ViewRect() const;       // the scroll view's own rectangle, in its local space
  Rect ContentBounds() const;  // every rectangle of the content, in the scroll view's local space
  // How far the content must move (scroll view's local space) to sit where it may:
  // a content smaller than the view sits at its top-left.
  Vec2 ConstrainOffset() const;
  void MoveContent(Vec2 localDelta);
  bool isDragging() const { return dragging_; }
  bool isMoving() const { return moving_; }
  Vec2 velocity() const { return velocity_; }

 private:
  Vec2 Restrict(Vec2 d) const;
  bool held_ = false, dragging_ = false, moving_ = false;
  Vec2 velocity_, frameMove_;
};

// Put on a widget inside a scroll view (a button in a list) so dragging it scrolls the list.
class DragScrollView : public UIEventTarget {
 public:
  Ref<ScrollView> scrollView;  // empty: the first one among the parents

  void Fields(FieldVisitor& v) override { v("scrollView", scrollView); }
  void Awake() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  bool CancelsClickOnDrag() const override { return true; }
};

}  // namespace eng::ui

namespace eng {
template <>
struct EnumNames<ui::ScrollMovement> {
  static constexpr const char* const names[] = {"Horizontal", "Vertical", "Unrestricted"};
  static constexpr int count = 3;
};
}  // namespace eng
