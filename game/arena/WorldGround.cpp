/*
 * Turns an outline into way points and picks the next one to walk to. The helpers serve
 * subclasses, whose InitPath runs from Awake: BuildPath makes the points, SetPath stores them with
 * the total length GetPositionToMove needs to choose the shorter way round, and MadeFromTheSame
 * tells when a rebuild can be skipped.
 */
#include "game/arena/WorldGround.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/physics/Physics2D.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(WorldGround)

using eng::Vec2;
using eng::Vec3;

void WorldGround::Awake() {
  // The path first: a ground piece answers way point queries from its first frame.
  InitPath();
  col = GetComponent<eng::Collider2D>();
}

std::vector<Vec2> WorldGround::BuildPath(const std::vector<Vec2>& outline) {
  std::vector<Vec2> w;
  if (outline.empty()) return w;
  // Far out a step of 10 no longer moves a float, and cutting an edge would never end.
  for (Vec2 o : outline)
    if (!eng::Physics2D::InWorld(o)) return w;
  Vec2 anchor = outline[0];
  for (size_t j = 1; j < outline.size(); ++j) {
    Vec2 o = outline[j];
    float d = Vec2::Distance(o, anchor);
    if (d <= 10) continue;
    // Cuts until at most 20 remain, so the closing piece is longer than 10 too: an edge from (0,
    // 0) to (35, 0) gives points at 10, 20 and 35.
    while (d > 20) {
      anchor = anchor + (o - anchor).Normalized() * 10;
      w.push_back(anchor);
      d = Vec2::Distance(o, anchor);
    }
    w.push_back(o);
    anchor = o;
  }
  return w;
}

float WorldGround::PathLength(const std::vector<Vec2>& path) {
  float total = 0;
  for (size_t k = 0; k + 1 < path.size(); ++k) total += Vec2::Distance(path[k], path[k + 1]);
  return total;
}

bool WorldGround::MadeFromTheSame(std::initializer_list<float> shape, const std::vector<Vec2>& points) {
  seen_.clear();
  // The bound always goes in, so seen_ is never empty and can't match a record cleared by
  // ForgetMadeFrom.
  seen_.push_back(eng::Physics2D::WorldBound());
  seen_.insert(seen_.end(), shape);
  for (Vec2 p : points) seen_.insert(seen_.end(), {p.x, p.y});
  for (const eng::Transform* t = transform(); t; t = t->parent()) {
    Vec3 p = t->localPosition(), s = t->localScale();
    seen_.insert(seen_.end(), {p.x, p.y, t->localRotation(), s.x, s.y});
  }
  // Bit for bit, as the transforms compare their own values.
  const bool same = seen_.size() == madeFrom_.size() &&
                    std::memcmp(seen_.data(), madeFrom_.data(), seen_.size() * sizeof(float)) == 0;
  // The new values become the record at once, so a change is reported a single time and the caller
  // must rebuild on false. The old buffer stays as scratch.
  if (!same) std::swap(seen_, madeFrom_);
  return same;
}

void WorldGround::SetPath(std::vector<Vec2> path) {
  paths = std::move(path);
  totalDistanceGround = PathLength(paths);
}

int WorldGround::GetNearestPath(Vec3 worldPos) const {
  Vec2 p = worldPos.xy();
  // Ties go to the lower index. An empty path also gives 0, so callers check for that first.
  int best = 0;
  float bestDist = paths.empty() ? 0 : Vec2::Distance(paths[0], p);
  for (size_t i = 0; i < paths.size(); ++i) {
    float d = Vec2::Distance(paths[i], p);
    if (d < bestDist) {
      bestDist = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

float WorldGround::Span(int a, int b) const {
  float s = 0;
  for (int i = a; i <= b - 2; ++i) s += Vec2::Distance(paths[static_cast<size_t>(i)], paths[static_cast<size_t>(i + 1)]);
  return s;
}

float WorldGround::DistanceLeftWave(int from, int to) const {
  if (to < from) return Span(to, from);
  return totalDistanceGround - Span(from, to);
}

Vec3 WorldGround::GetPositionToMove(Vec2 standingPos, Vec2 targetPos) {
  if (paths.empty()) return Vec3(targetPos, 0);
  int from = GetNearestPath(Vec3(standingPos, 0));
  int to = GetNearestPath(Vec3(targetPos, 0));
  if (std::abs(to - from) < 2) return Vec3(targetPos, 0);
  float left = DistanceLeftWave(from, to);
  // left is the length going back: on ten points 10 apart, from 2 to 5, Span gives 20 and left is
  // 90 - 20 = 70, so the step is forward.
  int step = left > totalDistanceGround - left ? 1 : -1;
  int m = static_cast<int>(paths.size());
  int next = from + step;
  // Both ends count as one place: with ten points, a step back from 0 goes to 8 and a step forward
  // from 9 goes to 1.
  if (next < 0) next = (m - 1) + next;
  else if (next > m - 1) next = next - (m - 1);
  Vec2 p = paths[static_cast<size_t>(next)];
  test = p;
  if (Vec2::Distance(standingPos, p) > 1) return Vec3(p, 0);
  return Vec3(standingPos, 0);
}

Vec3 WorldGround::GetNearestPositionWithDirection(Vec3 position, int direction) const {
  if (paths.empty()) return Vec3(position.xy(), 0);
  int m = static_cast<int>(paths.size());
  int i = GetNearestPath(position) + direction;
  if (i < 0) i = m - 1;
  if (i > m - 1) i = 0;
  return Vec3(paths[static_cast<size_t>(i)], 0);
}

}  // namespace sb
