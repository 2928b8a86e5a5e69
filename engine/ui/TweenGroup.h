#pragma once
// Plays every tween of one group number under an object as a unit and tells when the
// longest has finished: how screens come on and go off.
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Tween.h"

namespace eng::ui {

enum class TweenStopAction { Nothing, Disable };

class TweenGroup : public Component {
 public:
  Ref<Object> targets;  // searched with all its children; empty: this object
  int group = 0;
  TweenStopAction stopAction = TweenStopAction::Nothing;  // Disable: switch the tweens' objects off at the end

  void Fields(FieldVisitor& v) override;
  void Awake() override;

  // Finds the group's tweens again (after adding some in code).
  void Collect();
  // Plays every tween forward from its start; `onFinish` runs once the longest
  // (delay + duration) has passed in real time. A new play replaces a running one.
  void Play(std::function<void()> onFinish = {});
  void SetActive(bool active);
  // Every tween back to its start, without playing; a running play ends unannounced.
  void ResetToBeginning();
  // Every tween jumped to its end; a running play ends unannounced.
  void StopPlay();

  bool animating() const { return animating_; }
  float Duration() const;
  const std::vector<Ref<Tweener>>& tweens() const { return tweens_; }

 private:
  Sequence FinishAfter(float seconds);
  void StopWait();

  std::vector<Ref<Tweener>> tweens_;
  std::function<void()> onFinish_;
  bool animating_ = false;
  int waitId_ = 0;
};

}  // namespace eng::ui

namespace eng {
template <>
struct EnumNames<ui::TweenStopAction> {
  static constexpr const char* const names[] = {"Nothing", "Disable"};
  static constexpr int count = 2;
};
}  // namespace eng
