#pragma once
// Where a planner's button presses go. Left empty, the brain and its helpers press the
// creature's own buttons, as every computer creature does; the autoplay bot fills it to
// catch the presses and make them itself through the player's input.
#include <functional>

#include "engine/core/Math.h"

namespace sb {

struct AiOrders {
  std::function<void(eng::Vec2 value)> move;
  std::function<void(bool isPress)> jump;
  std::function<void(bool isPress)> fire;
  std::function<void(bool isPress)> equip;  // the weapon hand's and the vacuum's button
  std::function<void(eng::Vec2 direction)> aim;
};

}  // namespace sb
