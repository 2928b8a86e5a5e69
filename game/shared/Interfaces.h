#pragma once
// The small contracts that weapons, hazards, portals and items use to act on whatever
// they touch, without knowing what it is.
#include "engine/core/Math.h"
#include "game/shared/Hit.h"
#include "game/shared/ItemType.h"

namespace sb {

class SpiderController;  // a creature

// A buff item, as whatever takes it sees it.
class Item {
 public:
  virtual ~Item() = default;
  virtual ItemType Kind() const = 0;
};

// Something that can be hit.
class IDamageable {
 public:
  virtual ~IDamageable() = default;
  // A push without damage (the hit's damage is not read).
  virtual void Impact(const Hit& hit) = 0;
  virtual void Damage(const Hit& hit) = 0;
  // The creature this belongs to, or none.
  virtual SpiderController* Spider() = 0;
  // Whether this is a creature's main body.
  virtual bool IsMain() = 0;
};

// Something a kill zone removes with a dissolve.
class IDisintegrateable {
 public:
  virtual ~IDisintegrateable() = default;
  virtual void Disintegrate(bool isStatic) = 0;
};

// Something a portal can move.
class ITeleportable {
 public:
  virtual ~ITeleportable() = default;
  virtual eng::Vec2 GetPosition() = 0;
  virtual void Teleport(eng::Vec2 position, eng::Vec2 forceDirection, eng::Vec2 telegatePos) = 0;
};

// Something that can pick up a buff item.
class ITakeableItem {
 public:
  virtual ~ITakeableItem() = default;
  virtual bool CanTakeItem() = 0;
  virtual void TakeItem(Item* item) = 0;
};

}  // namespace sb
