#pragma once
// A marker some projectile templates carry; it has no behaviour.
#include "engine/core/Object.h"

namespace sb {

class BulletCollisionCheck : public eng::Behaviour {};

}  // namespace sb
