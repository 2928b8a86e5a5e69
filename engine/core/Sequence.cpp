/*
 * Decides when a suspended sequence may go on, and resumes it. Each co_await of a wait is turned
 * into a WaitState, which is stored on the root promise however deep the nesting, so the scheduler
 * looks at one wait per chain. The scheduler asks WaitOver at each point of the frame and calls
 * Resume when it answers true.
 */
#include "engine/core/Sequence.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

using P = Sequence::promise_type;

// Rethrows to learn the error's type, then swallows it, so it does not reach whoever called
// Resume. The failed sequence still goes through its final suspend, so a parent awaiting it
// carries on.
void P::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("a sequence stopped on an error: ") + e.what());
  } catch (...) {
    Log::Error("a sequence stopped on an unknown error");
  }
}

// Stamps the counters at the start of the wait; WaitOver compares against them.
static Sequence::WaitState Make(Sequence::WaitKind k) {
  Sequence::WaitState s;
  s.kind = k;
  s.frame = Time::frameCount();
  s.fixedStep = Time::fixedStepCount();
  return s;
}

P::WaitAwaiter P::await_transform(WaitForSeconds w) {
  auto s = Make(Sequence::WaitKind::Seconds);
  // The deadline is fixed here: a 1.5 second wait begun at game time 10 ends at 11.5.
  s.until = static_cast<double>(Time::time()) + w.seconds;
  return {this, std::move(s)};
}
P::WaitAwaiter P::await_transform(WaitForSecondsRealtime w) {
  auto s = Make(Sequence::WaitKind::SecondsRealtime);
  s.until = static_cast<double>(Time::unscaledTime()) + w.seconds;
  return {this, std::move(s)};
}
P::WaitAwaiter P::await_transform(WaitForFixedUpdate) { return {this, Make(Sequence::WaitKind::FixedUpdate)}; }
P::WaitAwaiter P::await_transform(NextFrame) { return {this, Make(Sequence::WaitKind::NextFrame)}; }
P::WaitAwaiter P::await_transform(WaitForEndOfFrame) { return {this, Make(Sequence::WaitKind::EndOfFrame)}; }
P::WaitAwaiter P::await_transform(WaitUntil w) {
  auto s = Make(Sequence::WaitKind::Until);
  s.condition = std::move(w.condition);
  return {this, std::move(s)};
}
P::WaitAwaiter P::await_transform(WaitWhile w) {
  auto s = Make(Sequence::WaitKind::While);
  s.condition = std::move(w.condition);
  return {this, std::move(s)};
}

void Sequence::Resume() {
  if (!handle_ || handle_.done()) return;
  auto& root = handle_.promise();
  Handle leaf = root.leaf ? root.leaf : handle_;
  // Cleared before resuming, because the leaf writes its next wait into this same field.
  root.wait = WaitState{};
  leaf.resume();
}

bool Sequence::WaitOver(Point point) const {
  if (!handle_ || handle_.done()) return false;
  const WaitState& w = handle_.promise().wait;
  switch (w.kind) {
    case WaitKind::None: return point == Point::Frame;
    case WaitKind::FixedUpdate: return point == Point::FixedStep && Time::fixedStepCount() > w.fixedStep;
    // Strictly greater, so a wait begun in frame 7 is not over if checked again in frame 7.
    case WaitKind::NextFrame: return point == Point::Frame && Time::frameCount() > w.frame;
    case WaitKind::EndOfFrame: return point == Point::EndOfFrame;
    case WaitKind::Seconds: return point == Point::Frame && Time::time() >= w.until - 1e-6;
    case WaitKind::SecondsRealtime: return point == Point::Frame && Time::unscaledTime() >= w.until - 1e-6;
    // An empty condition makes WaitUntil wait on without end, while WaitWhile below ends at the
    // next frame check.
    case WaitKind::Until: return point == Point::Frame && w.condition && w.condition();
    case WaitKind::While: return point == Point::Frame && !(w.condition && w.condition());
  }
  return false;
}

}  // namespace eng
