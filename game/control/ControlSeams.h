#pragma once
// What the player's input needs of the creature, its hand and its pickup vacuum. The
// creature, the weapon manager and the vacuum carry these as extra bases (their own
// operations already have these names), so the input controller steers them without
// knowing their classes; a test or a stage can steer a stand-in the same way.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace sb {

class IControlledSpider {
 public:
  virtual ~IControlledSpider() = default;
  virtual void OnMove(eng::Vec2 value) = 0;
  virtual void OnJump(bool isPress) = 0;
};

class IControlledWeapons {
 public:
  virtual ~IControlledWeapons() = default;
  virtual void OnFire(bool isPress) = 0;
  virtual void OnEquip(bool isPress) = 0;
  virtual void ManualAimDirection(eng::Vec2 aimDirection) = 0;
  // Aims at a point in the world, the automatic aimer paused while it is asked to.
  virtual void AimPosition(eng::Vec2 aimPosition) = 0;
  virtual void DisableAutoAim() = 0;
};

class IControlledVacuum {
 public:
  virtual ~IControlledVacuum() = default;
  virtual void OnEquip(bool isPress) = 0;
};

// A weak handle to a component seen through one of the interfaces above: it reads empty
// once the component is destroyed, like eng::Ref. Something that is not a component is
// never held.
template <class I>
class SeamRef {
 public:
  SeamRef() = default;
  SeamRef(I* p) { *this = p; }
  SeamRef& operator=(I* p) {
    owner_ = dynamic_cast<eng::Component*>(p);
    iface_ = owner_ ? p : nullptr;
    return *this;
  }
  I* get() const { return owner_ ? iface_ : nullptr; }
  I* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  eng::Component* component() const { return owner_.get(); }

 private:
  eng::Ref<eng::Component> owner_;
  I* iface_ = nullptr;
};

}  // namespace sb
