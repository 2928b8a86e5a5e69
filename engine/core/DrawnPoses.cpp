/*
 * Keeps the last two physics poses of each recorded transform and answers where it is drawn
 * between them. Record, Snap and Forget change the entries and mark the cached shifts stale. The
 * queries go through ShiftOf, which lets Refresh rebuild the shifts when needed and then applies
 * the one found to the transform's real pose.
 */
#include "engine/core/DrawnPoses.h"

#include <cmath>

namespace eng {

DrawnPoses& DrawnPoses::Of(Scene& scene) {
  if (auto* p = scene.GetSystem<DrawnPoses>()) return *p;
  return *scene.AddSystem<DrawnPoses>(scene);
}

void DrawnPoses::Record(const Transform& t, Vec2 position, float degrees, long step) {
  // A first record creates the entry with snap set, so it counts as fresh and has no older pose to
  // blend from.
  Entry& e = entries_[&t];
  // Made, placed by hand, or not recorded in the step before: no sweep from the old pose.
  const bool fresh = e.snap || e.step != step - 1;
  e.previous = fresh ? position : e.current;
  e.previousDegrees = fresh ? degrees : e.currentDegrees;
  e.current = position;
  e.currentDegrees = degrees;
  e.step = step;
  e.snap = false;
  // No step count matches -1, so the next query rebuilds the shifts even within the same frame.
  refreshedStep_ = -1;
}

void DrawnPoses::Snap(const Transform& t) {
  auto it = entries_.find(&t);
  if (it == entries_.end()) return;
  Entry& e = it->second;
  e.snap = true;
  e.previous = e.current;
  e.previousDegrees = e.currentDegrees;
  refreshedStep_ = -1;
}

void DrawnPoses::Forget(const Transform& t) {
  if (entries_.erase(&t)) refreshedStep_ = -1;
}

void DrawnPoses::Refresh() {
  const Time::Clock& clock = scene_.clock();
  const float fraction = clock.stepFraction();
  // Many queries in one frame share one pass over the entries; a new frame, step or fraction
  // starts another.
  if (refreshedFrame_ == clock.frameCount() && refreshedStep_ == clock.fixedStepCount() &&
      refreshedFraction_ == fraction)
    return;
  refreshedFrame_ = clock.frameCount();
  refreshedStep_ = clock.fixedStepCount();
  refreshedFraction_ = fraction;
  anyShifted_ = false;
  // The keys are plain pointers and are followed here, so a transform must be forgotten before it
  // is destroyed.
  for (auto& [t, e] : entries_) {
    e.shifted = false;
    // Not recorded in the last step: drawn where it stands.
    if (e.step != refreshedStep_) continue;
    Vec3 now = t->position();
    float degrees = t->rotation();
    if (now.x != e.current.x || now.y != e.current.y || degrees != e.currentDegrees) {
      // Moved by hand since the step: drawn there from now on, until the next step.
      e.previous = e.current = now.xy();
      e.previousDegrees = e.currentDegrees = degrees;
      continue;
    }
    if (e.previous.x == e.current.x && e.previous.y == e.current.y && e.previousDegrees == e.currentDegrees) continue;
    Shift& s = e.shift;
    s.from = e.current;
    // With previous x 0, current x 4 and fraction 0.25, the body is drawn at 1. The turn is
    // relative to the current angle: from 10 to 30 degrees it is (10 - 30) * 0.75 = -15, so it is
    // drawn at 15.
    s.to = e.previous + (e.current - e.previous) * fraction;
    s.degrees = (e.previousDegrees - e.currentDegrees) * (1 - fraction);
    s.c = std::cos(s.degrees * kDeg2Rad);
    s.s = std::sin(s.degrees * kDeg2Rad);
    e.shifted = true;
    anyShifted_ = true;
  }
}

const DrawnPoses::Shift* DrawnPoses::ShiftOf(const Transform& t) {
  if (entries_.empty()) return nullptr;
  Refresh();
  if (!anyShifted_) return nullptr;
  // The nearest recorded ancestor decides alone: if it has no shift, the search ends there and
  // higher ancestors are not asked.
  for (const Transform* a = &t; a; a = a->parent()) {
    auto it = entries_.find(a);
    if (it != entries_.end()) return it->second.shifted ? &it->second.shift : nullptr;
  }
  return nullptr;
}

Vec3 DrawnPoses::Position(const Transform& t) {
  Vec3 p = t.position();
  if (const Shift* s = ShiftOf(t)) return Vec3((*s)(p.xy()), p.z);
  return p;
}

float DrawnPoses::Rotation(const Transform& t) {
  const Shift* s = ShiftOf(t);
  return t.rotation() + (s ? s->degrees : 0.f);
}

Vec2 DrawnPoses::TransformPoint(const Transform& t, Vec2 local) {
  Vec2 p = t.TransformPoint(local);
  if (const Shift* s = ShiftOf(t)) return (*s)(p);
  return p;
}

}  // namespace eng
