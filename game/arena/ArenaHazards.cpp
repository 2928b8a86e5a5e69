/*
 * Measures how near a point or a straight way comes to the scene's kill zones and turret beams.
 * Devices are listed by reference, and each query asks them afresh for their present box or beam,
 * so one that moves needs no update here. Threatens, Crosses and WayOut all rest on Nearest, which
 * passes over a device that is gone or reports no area or beam.
 */
#include "game/arena/ArenaHazards.h"

#include <algorithm>
#include <cmath>

#include "game/arena/DeathZone.h"
#include "game/arena/LaserTurret.h"

namespace sb {

using eng::Vec2;

namespace {

Vec2 ClosestOnSegment(Vec2 a, Vec2 b, Vec2 p) {
  Vec2 ab = b - a;
  float l2 = Vec2::Dot(ab, ab);
  // A segment of no length would divide by zero below; its one point is the answer.
  if (l2 <= 0) return a;
  float t = std::clamp(Vec2::Dot(p - a, ab) / l2, 0.f, 1.f);
  return a + ab * t;
}

// A point inside the rectangle is its own closest point, so its distance comes out as 0.
Vec2 ClosestInRect(const eng::Rect& r, Vec2 p) {
  return {std::clamp(p.x, r.x, r.x + r.width), std::clamp(p.y, r.y, r.y + r.height)};
}

template <class T>
void AddOnce(std::vector<eng::Ref<T>>& list, T* t) {
  // Entries whose device is gone are swept out on each add, so the list does not grow with dead
  // references.
  std::erase_if(list, [](const eng::Ref<T>& r) { return !r; });
  for (auto& r : list)
    if (r.get() == t) return;
  list.emplace_back(t);
}

template <class T>
void RemoveFrom(std::vector<eng::Ref<T>>& list, T* t) {
  std::erase_if(list, [t](const eng::Ref<T>& r) { return !r || r.get() == t; });
}

}  // namespace

ArenaHazards::ArenaHazards() = default;
ArenaHazards::~ArenaHazards() = default;

ArenaHazards& ArenaHazards::Of(eng::Scene& scene) {
  if (auto* h = scene.GetSystem<ArenaHazards>()) return *h;
  return *scene.AddSystem<ArenaHazards>();
}

void ArenaHazards::Add(DeathZone* zone) { AddOnce(zones_, zone); }
void ArenaHazards::Remove(DeathZone* zone) { RemoveFrom(zones_, zone); }
void ArenaHazards::Add(LaserTurret* turret) { AddOnce(turrets_, turret); }
void ArenaHazards::Remove(LaserTurret* turret) { RemoveFrom(turrets_, turret); }

bool ArenaHazards::Nearest(Vec2 point, Vec2& at, float& distance) const {
  bool found = false;
  auto consider = [&](Vec2 q) {
    float d = Vec2::Distance(point, q);
    // The first candidate is taken whatever `distance` held before; on a tie the earlier one
    // stays.
    if (!found || d < distance) {
      at = q;
      distance = d;
      found = true;
    }
  };
  for (auto& z : zones_) {
    eng::Rect r;
    if (z && z->Area(r)) consider(ClosestInRect(r, point));
  }
  for (auto& t : turrets_) {
    Vec2 a, b;
    if (t && t->Beam(a, b)) consider(ClosestOnSegment(a, b, point));
  }
  return found;
}

bool ArenaHazards::Threatens(Vec2 point, float margin) const {
  Vec2 at;
  float d = 0;
  return Nearest(point, at, d) && d <= margin;
}

bool ArenaHazards::Crosses(Vec2 from, Vec2 to, float margin) const {
  if (empty()) return false;
  float length = Vec2::Distance(from, to);
  // Steps of half the margin cannot pass a hazard by unseen.
  int steps = std::max(1, static_cast<int>(std::ceil(length / std::max(1.f, margin * 0.5f))));
  // A way of 100 with a margin of 24 gives ceil(100 / 12) = 9 steps, so ten points are tested,
  // both ends included.
  for (int i = 0; i <= steps; ++i)
    if (Threatens(Vec2::Lerp(from, to, static_cast<float>(i) / steps), margin)) return true;
  return false;
}

Vec2 ArenaHazards::WayOut(Vec2 point, float margin) const {
  Vec2 at;
  float d = 0;
  if (!Nearest(point, at, d) || d > margin) return {};
  // Dividing by the distance gives a unit vector: an offset of (3, 4) becomes (0.6, 0.8). Near
  // zero there is no usable direction.
  if (d > 0.01f) return (point - at) / d;
  // Inside a zone: up and out, the way a rising liquid is left.
  return {0, 1};
}

}  // namespace sb
