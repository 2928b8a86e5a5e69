/*
 * Checks that concave outlines are cut into convex pieces and that a collider built from such an
 * outline holds a body still. The first test calls the splitter directly and judges the pieces by
 * shape, corner count, winding and total area. The second goes through PolygonCollider2D and the
 * simulation, dropping a box into the inner corner of an L.
 */
#include <cmath>

#include "PhysicsKit.h"
#include "engine/physics/ConvexSplit.h"

using namespace eng;
using physics_test::PhysicsKit;

namespace {
// SignedArea2 gives twice the area with a sign for the winding; the absolute value lets clockwise
// outlines be measured too.
float Area(const std::vector<Vec2>& p) { return std::fabs(physics::SignedArea2(p)) / 2; }
// Walks the corners with wrap-around and rejects a right turn. Collinear corners give a cross
// product of 0 and pass, so the winding is checked separately.
bool Convex(const std::vector<Vec2>& p) {
  for (size_t i = 0, n = p.size(); i < n; ++i)
    if (Vec2::Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]) < 0) return false;
  return true;
}
}  // namespace

TEST(ConvexSplit, PiecesAreConvexSmallAndCoverTheOutline) {
  struct Case {
    const char* name;
    std::vector<Vec2> outline;
  };
  std::vector<Vec2> star;
  for (int i = 0; i < 20; ++i) {
    // Corners lie 18 degrees apart with radii alternating between 10 and 4, which makes the ten
    // inner corners reflex.
    float a = static_cast<float>(i) * kPi / 10, r = i % 2 ? 4.f : 10.f;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  std::vector<Vec2> circle16;
  // Already convex, so the limit of 8 corners alone forces the cuts.
  for (int i = 0; i < 16; ++i) circle16.push_back({std::cos(i * kPi / 8), std::sin(i * kPi / 8)});
  for (const Case& k : std::vector<Case>{
           {"L, counter-clockwise", {{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 30}, {0, 30}}},
           {"L, clockwise", {{0, 30}, {10, 30}, {10, 10}, {30, 10}, {30, 0}, {0, 0}}},
           {"U with a repeated point", {{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 5}, {20, 5}, {10, 5}, {10, 20}, {0, 20}}},
           {"star", star},
           {"convex but 16 corners", circle16},
       }) {
    auto pieces = physics::SplitConvex(k.outline, 8);
    ASSERT_FALSE(pieces.empty()) << k.name;
    float total = 0;
    for (auto& p : pieces) {
      EXPECT_TRUE(Convex(p)) << k.name;
      EXPECT_LE(p.size(), 8u) << k.name;
      EXPECT_GT(physics::SignedArea2(p), 0) << k.name << ": counter-clockwise";
      total += Area(p);
    }
    // A lost or doubly covered region would shift the sum. The L has area 500, so it may be off by
    // 0.05.
    EXPECT_NEAR(total, Area(k.outline), Area(k.outline) * 1e-4f) << k.name;
  }
  EXPECT_EQ(physics::SplitConvex({{0, 0}, {10, 0}}).size(), 0u) << "two points";
  // The two lobes wind opposite ways, so the signed area is zero as well.
  EXPECT_EQ(physics::SplitConvex({{0, 0}, {10, 10}, {10, 0}, {0, 10}}).size(), 0u) << "a bow tie crosses itself";
  EXPECT_EQ(physics::SplitConvex({{0, 0}, {10, 0}, {20, 0}}).size(), 0u) << "no area";
}

class Concave : public PhysicsKit {};

TEST_F(Concave, ABoxDroppedIntoTheInnerCornerOfAnLGroundRestsThereFor10Seconds) {
  // An L lying on its back: a floor from x 0 to 100 and a wall rising at its left end.
  Object* ground = scene.CreateObject("L");
  ground->layer = Layers::NameToLayer("World");
  ground->AddComponent<PolygonCollider2D>()->SetPoints(
      {{-20, -20}, {100, -20}, {100, 0}, {0, 0}, {0, 80}, {-20, 80}});
  ASSERT_GE(ground->GetComponent<PolygonCollider2D>()->hasShape(), true);
  Rigidbody2D* box = DynamicBox({8, 40}, {10, 10});
  // The box's left side starts 3 units from the wall, which it reaches in about 3 steps at 60
  // units/s.
  box->SetVelocity({-60, 0});  // thrown into the corner
  Step(100);
  Vec2 settled = Pos(box);
  EXPECT_NEAR(settled.x, 5 + physics_test::kRestGap, 0.1f) << "against the wall";
  EXPECT_NEAR(settled.y, 5 + physics_test::kRestGap, 0.1f) << "on the floor";
  float worst = 0;
  for (int i = 0; i < 500; ++i) {
    Step();
    // Keeps the largest drift, so a brief jump counts even if the box comes back.
    worst = std::max(worst, Vec2::Distance(Pos(box), settled));
  }
  EXPECT_LT(worst, 0.1f);
  // Takes off whole quarter turns, so a box lying on another side at 90.3 degrees passes with 0.3.
  EXPECT_NEAR(std::fmod(std::fabs(box->rotation()), 90.f), 0, 1);
}
