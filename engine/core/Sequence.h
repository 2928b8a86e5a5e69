#pragma once
// Resumable timed sequences as C++20 coroutines. A component starts one with
// StartCoroutine(MySequence()); it runs at once up to its first wait and is resumed by
// the scene. Sequences are stopped when their object is deactivated or destroyed.
//
//   eng::Sequence GameController::ShowRevival() {
//     co_await eng::WaitForSecondsRealtime{1};
//     co_await OtherSequence();        // runs to its end, then this one goes on
//   }
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

struct WaitForSeconds { float seconds; };          // game time (scaled)
struct WaitForSecondsRealtime { float seconds; };  // real time
struct WaitForFixedUpdate {};                       // the next physics step
struct NextFrame {};                                // the next frame
struct WaitForEndOfFrame {};                        // after this frame's late updates
struct WaitUntil { std::function<bool()> condition; };
struct WaitWhile { std::function<bool()> condition; };

class Sequence {
 public:
  enum class WaitKind { None, Seconds, SecondsRealtime, FixedUpdate, NextFrame, EndOfFrame, Until, While };
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;  // for the timed waits
    long frame = 0;    // frame in which the wait began
    long fixedStep = 0;
    std::function<bool()> condition;
  };

  struct promise_type {
    promise_type* root = this;
    Handle parent;
    Handle leaf;  // on the root: the innermost running sequence
    WaitState wait;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept {
        auto& p = h.promise();
        if (p.parent) {
          p.root->leaf = p.parent;
          return p.parent;
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct WaitAwaiter {
      promise_type* self;
      WaitState state;
      bool await_ready() const noexcept { return false; }
      void await_suspend(Handle) noexcept { self->root->wait = std::move(state); }
      void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForSecondsRealtime w);
    WaitAwaiter await_transform(WaitForFixedUpdate);
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitForEndOfFrame);
    WaitAwaiter await_transform(WaitUntil w);
    WaitAwaiter await_transform(WaitWhile w);

    struct NestedAwaiter;
    NestedAwaiter await_transform(Sequence&& child);
  };

  Sequence() = default;
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) { Destroy(); handle_ = std::exchange(o.handle_, {}); }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }

  // Used by the scheduler: resume the innermost sequence once its wait is over.
  void Resume();
  // Whether the current wait has ended, at this point of the frame.
  enum class Point { FixedStep, Frame, EndOfFrame };
  bool WaitOver(Point point) const;
  const WaitState& wait() const { return handle_.promise().wait; }

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  void Destroy() {
    if (handle_) { handle_.destroy(); handle_ = {}; }
  }
  Handle handle_;
};

struct Sequence::promise_type::NestedAwaiter {
  Sequence child;
  promise_type* self;
  bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    auto& cp = child.handle_.promise();
    cp.parent = parent;
    cp.root = self->root;
    self->root->leaf = child.handle_;
    return child.handle_;
  }
  void await_resume() const noexcept {}
};

inline Sequence::promise_type::NestedAwaiter Sequence::promise_type::await_transform(Sequence&& child) {
  return NestedAwaiter{std::move(child), this};
}

}  // namespace eng
