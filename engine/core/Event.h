#pragma once
// Multicast callbacks. Subscribing returns a token; the subscription ends when the
// token is destroyed or reset, so a listener never outlives the one who listens.
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& o) noexcept : cancel_(std::move(o.cancel_)) { o.cancel_ = nullptr; }
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) { Reset(); cancel_ = std::move(o.cancel_); o.cancel_ = nullptr; }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }
  void Reset() {
    if (cancel_) { auto c = std::move(cancel_); cancel_ = nullptr; c(); }
  }
  explicit operator bool() const { return static_cast<bool>(cancel_); }

 private:
  std::function<void()> cancel_;
};

template <class... Args>
class Event {
 public:
  Event() = default;
  // Copying an event (a copied component) does not copy who listens.
  Event(const Event&) : state_(std::make_shared<State>()) {}
  Event& operator=(const Event&) { return *this; }

  [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> fn) {
    int id = state_->next++;
    state_->handlers.push_back({id, std::move(fn)});
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
      if (auto s = weak.lock()) {
        for (auto& h : s->handlers)
          if (h.id == id) h.fn = nullptr;
      }
    });
  }

  void Invoke(Args... args) {
    auto s = state_;  // keep alive if a handler destroys the owner
    size_t n = s->handlers.size();
    for (size_t i = 0; i < n && i < s->handlers.size(); ++i) {
      auto fn = s->handlers[i].fn;
      if (fn) fn(args...);
    }
    std::erase_if(s->handlers, [](const Handler& h) { return !h.fn; });
  }
  void operator()(Args... args) { Invoke(args...); }

  size_t ListenerCount() const {
    size_t n = 0;
    for (auto& h : state_->handlers) n += h.fn ? 1 : 0;
    return n;
  }
  void Clear() { state_->handlers.clear(); }

 private:
  struct Handler {
    int id;
    std::function<void(Args...)> fn;
  };
  struct State {
    std::vector<Handler> handlers;
    int next = 1;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace eng
