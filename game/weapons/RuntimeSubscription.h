#pragma once
// A subscription held by a component. Copying the component (making a copy of a
// template) does not copy who it listens to: the copy starts unsubscribed.
#include <utility>

#include "engine/core/Event.h"

namespace sb {

class RuntimeSubscription : public eng::Subscription {
 public:
  RuntimeSubscription() = default;
  RuntimeSubscription(const RuntimeSubscription&) : eng::Subscription() {}
  RuntimeSubscription& operator=(const RuntimeSubscription&) { return *this; }
  RuntimeSubscription& operator=(eng::Subscription&& s) {
    eng::Subscription::operator=(std::move(s));
    return *this;
  }
};

}  // namespace sb
