#pragma once
// Plain results of the physics room: contacts and query hits, all in game units.
#include <cstddef>

#include "engine/core/Math.h"

namespace eng {

class Object;
class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
  Vec2 point;
  // Points out of the other collider, towards the one receiving the report.
  Vec2 normal;
  float separation = 0;  // negative while the two overlap
};

// What a collision hook receives. Seen from the receiver: `otherCollider` is its own
// collider, `collider`, `rigidbody` and `gameObject` belong to the thing it touches.
struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;       // of `collider`; nullptr for static ground
  Rigidbody2D* otherRigidbody = nullptr;  // of `otherCollider`
  Object* gameObject = nullptr;           // `collider`'s object

  // Box2D touches in at most two points; a fixed array keeps the step free of allocations.
  struct Points {
    ContactPoint2D items[2];
    int count = 0;
    const ContactPoint2D* begin() const { return items; }
    const ContactPoint2D* end() const { return items + count; }
    size_t size() const { return static_cast<size_t>(count); }
    bool empty() const { return count == 0; }
    const ContactPoint2D& operator[](size_t i) const { return items[i]; }
  } contacts;
  int contactCount() const { return contacts.count; }
  const ContactPoint2D& GetContact(int i) const { return contacts.items[i]; }

  // The other side's velocity minus the receiver's, at the first contact point (units/s).
  // On enter it is taken before the impact is resolved.
  Vec2 relativeVelocity;
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;     // where the ray or the cast circle touches the collider
  Vec2 normal;    // the collider's surface normal there
  Vec2 centroid;  // ray: the point; circle cast: the circle's centre at the hit
  float distance = 0;
  float fraction = 0;  // of the requested distance
  Rigidbody2D* rigidbody() const;
  Object* gameObject() const;
  explicit operator bool() const { return collider != nullptr; }
};

enum class ForceMode2D { Force, Impulse };
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

}  // namespace eng
