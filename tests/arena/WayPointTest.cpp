// The way points along a ground's outline and the walking queries the computer
// creatures ask of the ground they stand on.
#include <cmath>

#include "ArenaFixture.h"
#include "engine/physics/Physics2D.h"
#include "support/Bounded.h"
#include "game/arena/DynamicBoxGround.h"
#include "game/arena/DynamicPolygonGround.h"
#include "game/arena/StaticPolygonGround.h"

namespace arena_test {
namespace {

using eng::Vec2;
using sb::WorldGround;

class WayPoints : public ArenaTest {};

void ExpectNear(Vec2 a, Vec2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

TEST_F(WayPoints, SquareOutlineGivesTwentySevenPointsAndLength290) {
  auto* g = PolygonGround<sb::StaticPolygonGround>({{0, 0}, {100, 0}, {100, 100}, {0, 100}});

  std::vector<Vec2> expected;
  for (int x = 10; x <= 80; x += 10) expected.push_back({float(x), 0});
  expected.push_back({100, 0});
  for (int y = 10; y <= 80; y += 10) expected.push_back({100, float(y)});
  expected.push_back({100, 100});
  for (int x = 90; x >= 20; x -= 10) expected.push_back({float(x), 100});
  expected.push_back({0, 100});
  ASSERT_EQ(g->paths.size(), 27u);
  for (size_t i = 0; i < expected.size(); ++i) ExpectNear(g->paths[i], expected[i], "way point");
  EXPECT_NEAR(g->totalDistanceGround, 290, 1e-3f);
  EXPECT_EQ(g->col, g->GetComponent<eng::Collider2D>());
}

TEST_F(WayPoints, EdgesAreCutEveryTenAndShortStepsDropped) {
  struct Case {
    const char* what;
    std::vector<Vec2> outline;
    std::vector<Vec2> path;
  } cases[] = {
      {"an edge of 25: one cut at 10, then its end", {{0, 0}, {25, 0}}, {{10, 0}, {25, 0}}},
      {"an edge of 15: only its end", {{0, 0}, {15, 0}}, {{15, 0}}},
      {"an edge of exactly 20 is not cut", {{0, 0}, {20, 0}}, {{20, 0}}},
      {"a point within 10 is dropped, the next measured from the last kept",
       {{0, 0}, {8, 0}, {14, 0}, {30, 0}},
       {{14, 0}, {30, 0}}},
      {"all points within 10: nothing", {{0, 0}, {5, 0}, {10, 0}}, {}},
      {"a diagonal of 50 cut in steps of 10", {{0, 0}, {30, 40}}, {{6, 8}, {12, 16}, {18, 24}, {30, 40}}},
  };
  for (auto& c : cases) {
    auto path = WorldGround::BuildPath(c.outline);
    ASSERT_EQ(path.size(), c.path.size()) << c.what;
    for (size_t i = 0; i < path.size(); ++i) ExpectNear(path[i], c.path[i], c.what);
  }
}

TEST_F(WayPoints, OutlineFollowsTheGroundsTransform) {
  auto* g = PolygonGround<sb::StaticPolygonGround>({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {50, -20});
  ASSERT_EQ(g->paths.size(), 27u);
  ExpectNear(g->paths[0], {60, -20}, "first way point, in the world");
  ExpectNear(g->paths.back(), {50, 80}, "last way point");
}

// A 100 x 50 box outline: way points every 10 along the bottom (0..7 at x = 10..80, 8 at
// x = 100), up the right side (9..12) and back along the top (13..21); 240 units long.
class Walking : public ArenaTest {
 protected:
  WorldGround* ground = nullptr;
  void SetUp() override {
    ArenaTest::SetUp();
    ground = PolygonGround<sb::StaticPolygonGround>({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    ASSERT_EQ(ground->paths.size(), 22u);
    ASSERT_NEAR(ground->totalDistanceGround, 240, 1e-3f);
  }
  Vec2 W(int i) const { return ground->paths[static_cast<size_t>(i)]; }
};

TEST_F(Walking, NeighbouringWayPointsWalkStraightToTheTarget) {
  Vec2 target = W(1) + Vec2(0, 3);
  auto p = ground->GetPositionToMove(W(0), target);
  ExpectNear(p.xy(), target, "indices 0 and 1: the target itself");
  EXPECT_EQ(p.z, 0);
}

TEST_F(Walking, FartherTargetsStepAlongTheShorterWay) {
  ExpectNear(ground->GetPositionToMove(W(3), W(8)).xy(), W(4), "3 -> 8 steps up to 4");
  ExpectNear(ground->test, W(4), "the answer is kept for the debug view");
  ExpectNear(ground->GetPositionToMove(W(8), W(3)).xy(), W(7), "8 -> 3 steps down to 7");
  ExpectNear(ground->GetPositionToMove(W(3) + Vec2(2, 1), W(8)).xy(), W(4), "off the way point, same step");
}

TEST_F(Walking, ACreatureWithinOneUnitOfTheNextWayPointStaysPut) {
  // Way points are at least 10 apart on polygon grounds; on a tiny box the corners meet.
  eng::Object* o = scene->CreateObject("tiny box");
  o->SetActive(false);
  o->AddComponent<eng::BoxCollider2D>()->size = {0.5f, 0.5f};
  auto* box = o->AddComponent<sb::DynamicBoxGround>();
  o->SetActive(true);
  Vec2 standing = box->paths[0] + Vec2(0.01f, 0);
  ExpectNear(box->GetPositionToMove(standing, box->paths[2]).xy(), standing, "corner 1 is within 1 unit");
}

TEST_F(Walking, TheEndsWrapDifferentlyForTheTwoQueries) {
  int m = static_cast<int>(ground->paths.size());
  // Stepping back from way point 0: the last way point when wandering...
  ExpectNear(ground->GetNearestPositionWithDirection(eng::Vec3(W(0), 0), -1).xy(), W(m - 1), "wander back from 0");
  ExpectNear(ground->GetNearestPositionWithDirection(eng::Vec3(W(m - 1), 0), +1).xy(), W(0), "wander on from the last");
  ExpectNear(ground->GetNearestPositionWithDirection(eng::Vec3(W(5), 0), +1).xy(), W(6), "wander on from 5");
  // ...but the last-but-one when walking to a target the short way round across the end.
  ExpectNear(ground->GetPositionToMove(W(0), W(m - 3)).xy(), W(m - 2), "walk back from 0");
  ExpectNear(ground->GetPositionToMove(W(m - 1), W(2)).xy(), W(1), "walk on from the last");
}

TEST_F(Walking, TiesBetweenWayPointsKeepTheLowerIndex) {
  // Halfway between way points 3 and 4, towards 9: from 3, so the step goes to 4.
  Vec2 halfway = (W(3) + W(4)) * 0.5f;
  ExpectNear(ground->GetPositionToMove(halfway, W(9)).xy(), W(4), "from the lower index");
  ExpectNear(ground->GetNearestPositionWithDirection(eng::Vec3(halfway, 0), -1).xy(), W(2), "one back from 3");
}

TEST_F(WayPoints, AGroundWithoutWayPointsAnswersWithoutFailing) {
  auto* g = PolygonGround<sb::StaticPolygonGround>({{0, 0}, {5, 0}, {5, 5}});
  ASSERT_TRUE(g->paths.empty());
  ExpectNear(g->GetPositionToMove({1, 1}, {40, 2}).xy(), {40, 2}, "walk straight at the target");
  ExpectNear(g->GetNearestPositionWithDirection({3, 4, 0}, 1).xy(), {3, 4}, "stay");
}

TEST_F(WayPoints, AnOutlineReachingOutOfTheWorldHasNoWayPoints) {
  // Far out a step of 10 no longer moves a float: cutting such an edge into steps would
  // go on until memory ran out.
  const float bound = eng::Physics2D::WorldBound();
  for (std::vector<Vec2> outline : std::vector<std::vector<Vec2>>{
           {{0, 0}, {3e38f, 0}, {3e38f, 3e38f}, {0, 3e38f}},
           {{-200, 0}, {1e30f, 0}, {1400, -40}},
           {{0, 0}, {bound * 1.01f, 0}, {0, 10}},
           {{0, 0}, {NAN, 0}, {40, 40}},
       }) {
    EXPECT_TRUE(sbtest::FinishesWithin(10, [&] { return WorldGround::BuildPath(outline).empty(); }, 512))
        << outline[1].x;
  }
  // At the bound itself, the edge is cut as any other.
  EXPECT_EQ(WorldGround::BuildPath({{0, 0}, {bound, 0}}).size(), static_cast<size_t>(bound / 10) - 1);
}

TEST_F(WayPoints, MovingGroundsRebuildTheirWayPointsEveryFrame) {
  auto* poly = PolygonGround<sb::DynamicPolygonGround>({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  eng::Object* o = scene->CreateObject("crate");
  o->SetActive(false);
  o->transform.SetPosition(Vec2(200, 0));
  o->AddComponent<eng::BoxCollider2D>()->size = {40, 20};
  auto* box = o->AddComponent<sb::DynamicBoxGround>();
  o->SetActive(true);
  ASSERT_EQ(box->paths.size(), 4u);
  ExpectNear(box->paths[0], {180, 10}, "top left");
  ExpectNear(box->paths[1], {220, 10}, "top right");
  ExpectNear(box->paths[2], {220, -10}, "bottom right");
  ExpectNear(box->paths[3], {180, -10}, "bottom left");
  EXPECT_NEAR(box->totalDistanceGround, 40 + 20 + 40, 1e-3f);

  poly->transform()->SetPosition(Vec2(0, 50));
  o->transform.SetRotation(90);
  Frames(1);
  ExpectNear(poly->paths[0], {10, 50}, "the polygon's first way point moved with it");
  ExpectNear(box->paths[0], {190, -20}, "the box's top left turned with it");
  // Wandering on a box steps to the next corner, never to the middle of the world.
  ExpectNear(box->GetNearestPositionWithDirection(eng::Vec3(box->paths[1], 0), 1).xy(), box->paths[2], "next corner");

  // Standing still they keep their points; what moves them is any transform above, or
  // the collider's own numbers.
  Frames(1);
  ExpectNear(box->paths[0], {190, -20}, "unmoved");
  eng::Object* rig = scene->CreateObject("rig");
  o->transform.SetParent(&rig->transform);
  rig->transform.SetPosition(Vec2(0, 100));
  Frames(1);
  ExpectNear(box->paths[0], {190, 80}, "carried by the transform above");
  o->GetComponent<eng::BoxCollider2D>()->size = {40, 40};
  Frames(1);
  ExpectNear(box->paths[0], {180, 80}, "a taller box");
  poly->GetComponent<eng::PolygonCollider2D>()->points[0] = {-50, 0};
  Frames(1);
  ExpectNear(poly->paths[0], {-40, 50}, "an outline moved by a point of its own");
}

}  // namespace
}  // namespace arena_test
