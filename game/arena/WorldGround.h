#pragma once
// A walkable ground piece: its collider and the way points along its outline that the
// computer creatures follow to walk around the ground rather than through it.
#include <initializer_list>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"

namespace sb {

class WorldGround : public eng::Behaviour {
 public:
  std::vector<eng::Vec2> paths;  // world space, in order along the outline
  float totalDistanceGround = 0;
  eng::Collider2D* col = nullptr;  // lives and dies with this ground
  eng::Vec2 test;                  // last answer of GetPositionToMove, for a debug view

  void Awake() override;

  virtual void InitPath() {}
  virtual void UpdatePath() {}

  // The next point to walk to on this ground from standingPos towards targetPos.
  eng::Vec3 GetPositionToMove(eng::Vec2 standingPos, eng::Vec2 targetPos);
  // The way point one step forward (+1) or back (-1) from the one nearest `position`.
  eng::Vec3 GetNearestPositionWithDirection(eng::Vec3 position, int direction) const;

  // Way points along an outline (world space): the first point anchors and is left out,
  // points within 10 of the last kept one are dropped, long edges are cut every 10. An
  // outline that reaches outside the world (Physics2D::InWorld) has no way points.
  static std::vector<eng::Vec2> BuildPath(const std::vector<eng::Vec2>& outline);
  static float PathLength(const std::vector<eng::Vec2>& path);

 protected:
  void SetPath(std::vector<eng::Vec2> path);
  // Whether the way points would come out as they are: this ground's transform and every
  // one above it hold the local values they held at the last call, and so do `shape` (the
  // collider's own numbers the points are made from) and the world's bound. A ground that
  // may move is asked every frame and mostly stands still. Keeps what it saw for the next.
  bool MadeFromTheSame(std::initializer_list<float> shape, const std::vector<eng::Vec2>& points = {});
  // The way points were made from nothing of the above (no collider): the next call differs.
  void ForgetMadeFrom() { madeFrom_.clear(); }

 private:
  std::vector<float> madeFrom_, seen_;  // what the way points were last made from; scratch
  int GetNearestPath(eng::Vec3 worldPos) const;
  float DistanceLeftWave(int from, int to) const;
  float Span(int a, int b) const;
};

}  // namespace sb
