#pragma once
// Colliders in game units. A collider belongs to the nearest enabled Rigidbody2D on its
// object or above it; without one it is static ground that follows its transform.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace eng {

class Rigidbody2D;
namespace physics {
class GroundTree;
}

class Collider2D : public Component {
 public:
  bool isTrigger = false;
  Vec2 offset;
  float density = 1;
  float friction = 0.4f;
  float bounciness = 0;

  ~Collider2D() override;
  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  // World-space box around the collider; empty (zero size at the object) while it has no shape.
  Rect bounds() const;
  bool OverlapPoint(Vec2 worldPoint) const;
  // The point of the collider nearest to `worldPoint`; a point inside is its own answer.
  Vec2 ClosestPoint(Vec2 worldPoint) const;
  // True while this collider touches `other` (a collision or a trigger contact).
  bool IsTouching(const Collider2D* other) const;
  bool IsTouchingLayers(LayerMask mask = LayerMask::Everything()) const;
  void SetIsTrigger(bool t);
  // Rebuilds the shape after a change of its geometry, offset or the object's scale
  // made through the fields directly. The setters of the subclasses call it.
  void Refresh();
  bool hasShape() const { return !fixtures_.empty(); }
  int layer() const { return gameObject()->layer; }

 protected:
  // Appends the Box2D shapes of this collider, in the frame of the body that carries it:
  // `toBody` maps a point in this object's local space to that frame, in metres.
  struct Frame;
  virtual void BuildShapes(const Frame& toBody, std::vector<b2Shape*>& out) const = 0;
  friend class PhysicsWorld;
  friend struct PhysicsWorld::Impl;
  friend class Physics2D;
  friend class Rigidbody2D;
  friend class physics::GroundTree;

 private:
  void Attach();
  void Detach();

  PhysicsWorld* world_ = nullptr;
  Rigidbody2D* rigidbody_ = nullptr;
  b2Body* body_ = nullptr;         // the rigidbody's or our own static body
  bool ownsBody_ = false;
  std::vector<b2Fixture*> fixtures_;
  std::vector<Ref<Collider2D>> ignored_;  // pairs switched off by Physics2D::IgnoreCollision
  // Cached to notice edits and moves cheaply between steps.
  int layer_ = 0;
  bool trigger_ = false;
  float friction_ = 0, bounciness_ = 0;
  Vec2 scale_{1, 1};
  Vec2 staticPos_;
  float staticRot_ = 0;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  void Fields(FieldVisitor& v) override;
  void SetSize(Vec2 s) { size = s; Refresh(); }
  void SetOffset(Vec2 o) { offset = o; Refresh(); }

 protected:
  void BuildShapes(const Frame& toBody, std::vector<b2Shape*>& out) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  void Fields(FieldVisitor& v) override;
  void SetRadius(float r) { radius = r; Refresh(); }
  void SetOffset(Vec2 o) { offset = o; Refresh(); }

 protected:
  void BuildShapes(const Frame& toBody, std::vector<b2Shape*>& out) const override;
};

// Any simple polygon (either winding); a concave one is split into convex pieces.
// Splitting takes time with the cube of the points, so an outline has at most
// kMaxPoints of them; one with more gets no shape.
class PolygonCollider2D : public Collider2D {
 public:
  static constexpr size_t kMaxPoints = 256;
  std::vector<Vec2> points;
  void Fields(FieldVisitor& v) override;
  void SetPoints(std::vector<Vec2> p) { points = std::move(p); Refresh(); }
  // Why an outline (in units, as it stands in the world) would get no shape; empty when
  // the physics can carry it.
  static std::string CheckOutline(const std::vector<Vec2>& points);

 protected:
  void BuildShapes(const Frame& toBody, std::vector<b2Shape*>& out) const override;
};

// An open line of two-sided segments.
class EdgeCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points;
  void Fields(FieldVisitor& v) override;
  void SetPoints(std::vector<Vec2> p) { points = std::move(p); Refresh(); }

 protected:
  void BuildShapes(const Frame& toBody, std::vector<b2Shape*>& out) const override;
};

}  // namespace eng
