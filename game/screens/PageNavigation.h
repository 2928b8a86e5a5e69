#pragma once
// A two-page pager: the left and right arrows spring the scrolled object to one page or
// the other.
#include "engine/ui/SpringPosition.h"
#include "game/weapons/RuntimeSubscription.h"

namespace sb {

class PageNavigation : public eng::Behaviour {
 public:
  static constexpr float kPageWidth = 300;
  static constexpr float kStrength = 10;

  eng::Ref<eng::Object> sv;              // the scrolled object
  eng::Ref<eng::ui::SpringPosition> sp;  // its spring, added when missing

  void Fields(eng::FieldVisitor& v) override {
    v("sv", sv);
    v("sp", sp);
  }
  void Start() override;
  void LeftArrow();
  void RightArrow();
  void OnStoppedMoving();
  // The page the last move went to: 1 or 2.
  int page() const { return page_; }

 private:
  void Go(float x);
  int page_ = 1;
  RuntimeSubscription stopped_;
};

}  // namespace sb
