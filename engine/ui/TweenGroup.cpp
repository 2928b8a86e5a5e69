/*
 * Gathers the tweens that carry this group's number and drives them as one. The list is built in
 * Awake and again when Collect is called, so a tween added or renumbered afterwards is not played
 * until then. Play starts the tweens and one coroutine that waits for the longest; waitId_ names
 * that wait, zero meaning none, and a restart or stop ends it through StopWait.
 */
#include "engine/ui/TweenGroup.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"

namespace eng::ui {

void TweenGroup::Fields(FieldVisitor& v) {
  v("targets", targets);
  v("group", group);
  v("stopAction", stopAction);
}

void TweenGroup::Awake() { Collect(); }

void TweenGroup::Collect() {
  tweens_.clear();
  Object* root = targets ? targets.get() : gameObject();
  for (Tweener* t : root->GetComponentsInChildren<Tweener>(true))
    if (t->tweenGroup == group) tweens_.emplace_back(t);
}

float TweenGroup::Duration() const {
  float d = 0;
  for (auto& t : tweens_)
    if (t) d = std::max(d, t->EndTime());
  return d;
}

void TweenGroup::SetActive(bool active) {
  for (auto& t : tweens_)
    if (t) t->gameObject()->SetActive(active);
}

void TweenGroup::Play(std::function<void()> onFinish) {
  onFinish_ = std::move(onFinish);
  for (auto& t : tweens_) {
    if (!t) continue;
    t->gameObject()->SetActive(true);
    // Direction first: the reset goes to the start of whichever direction is set, so after a
    // reverse play the other order would begin at the end.
    t->PlayForward();
    t->ResetToBeginning();
  }
  StopWait();
  animating_ = true;
  waitId_ = StartCoroutine(FinishAfter(Duration()));
}

void TweenGroup::ResetToBeginning() {
  for (auto& t : tweens_) {
    if (!t) continue;
    t->gameObject()->SetActive(true);
    t->Finish();
    t->ResetToBeginning();
  }
  animating_ = false;
  StopWait();
}

void TweenGroup::StopPlay() {
  for (auto& t : tweens_) {
    if (!t) continue;
    t->gameObject()->SetActive(true);
    t->Finish();
  }
  animating_ = false;
  StopWait();
}

void TweenGroup::StopWait() {
  if (waitId_ != 0) StopCoroutine(waitId_);
  waitId_ = 0;
}

Sequence TweenGroup::FinishAfter(float seconds) {
  co_await WaitForSecondsRealtime{seconds};
  // Cleared before the callback, so a Play from there does not stop the coroutine it is running
  // in.
  waitId_ = 0;
  if (stopAction == TweenStopAction::Disable) SetActive(false);
  animating_ = false;
  // The callback may start another play; take it first so that play keeps its own.
  auto done = std::move(onFinish_);
  onFinish_ = nullptr;
  if (done) done();
}

ENG_COMPONENT(TweenGroup)

}  // namespace eng::ui
