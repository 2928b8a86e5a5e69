#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "PhysicsKit.h"

using namespace eng;
using physics_test::PhysicsKit;

class Queries : public PhysicsKit {
 protected:
  // Layer names come from the settings the kit loads, so the mask is made after that.
  LayerMask world;
  void SetUp() override {
    PhysicsKit::SetUp();
    world = LayerMask::GetMask({"World"});
  }
};

TEST_F(Queries, RayCastReportsTheFirstHitWithPointNormalAndDistance) {
  Object* box = StaticBox({50, 0}, {10, 10});
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 100, world);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), box);
  EXPECT_NEAR(hit.point.x, 45, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  EXPECT_NEAR(hit.distance, 45, 1e-3f);
  EXPECT_NEAR(hit.fraction, 0.45f, 1e-5f);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 40, world)) << "out of reach";
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 100, LayerMask::GetMask({"Player"}))) << "other layers";
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}, 100, world)) << "behind";
}

TEST_F(Queries, AQueryThatStartsInsideAColliderReportsIt) {
  Object* box = StaticBox({0, 0}, {10, 10});
  RaycastHit2D hit = Physics2D::Raycast({1, 1}, {0, 1}, 0.01f, world);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), box);
  EXPECT_FLOAT_EQ(hit.distance, 0);
  EXPECT_EQ(hit.point, Vec2(1, 1));

  RaycastHit2D cast = Physics2D::CircleCast({0, 8}, 4, {1, 0}, 50, world);
  ASSERT_TRUE(cast) << "a circle that already overlaps";
  EXPECT_FLOAT_EQ(cast.distance, 0);
  EXPECT_EQ(Physics2D::OverlapPoint({4, -4}, world), box->GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({6, -4}, world), nullptr);
}

// The nearest hit is found in one walk of the tree; it must be the one the full list puts
// first, a collider holding the origin included, in a heap of overlapping boxes.
TEST_F(Queries, RaycastGivesTheFirstOfRaycastAllFromInsideAndOutside) {
  for (int i = 0; i < 24; ++i) {
    float x = static_cast<float>((i * 37) % 90), y = static_cast<float>((i * 53) % 70);
    Object* b = StaticBox({x, y}, {8.f + static_cast<float>(i % 5) * 4, 6.f + static_cast<float>(i % 3) * 5});
    b->transform.SetRotation(static_cast<float>(i * 29));
  }
  Step();
  int insideStarts = 0;
  for (int k = 0; k < 300; ++k) {
    Vec2 from{static_cast<float>((k * 31) % 100) - 5, static_cast<float>((k * 17) % 80) - 5};
    float a = static_cast<float>(k) * 0.37f;
    Vec2 dir{std::cos(a), std::sin(a)};
    float reach = 10.f + static_cast<float>(k % 7) * 15;
    RaycastHit2D one = Physics2D::Raycast(from, dir, reach, world);
    std::vector<RaycastHit2D> all = Physics2D::RaycastAll(from, dir, reach, world);
    ASSERT_EQ(static_cast<bool>(one), !all.empty()) << k;
    if (all.empty()) continue;
    if (all.front().distance == 0) ++insideStarts;
    EXPECT_EQ(one.collider, all.front().collider) << k;
    EXPECT_EQ(one.point, all.front().point) << k;
    EXPECT_EQ(one.normal, all.front().normal) << k;
    EXPECT_EQ(one.distance, all.front().distance) << k;
  }
  EXPECT_GT(insideStarts, 20) << "the heap should hold many of the starts";
}

TEST_F(Queries, RaycastAllReturnsEveryColliderOnceNearestFirst) {
  Object* far = StaticBox({80, 0}, {10, 10});
  Object* near = StaticBox({20, 0}, {10, 10});
  Object* mid = StaticBox({50, 0}, {10, 10});
  // A concave outline is several Box2D pieces but one collider.
  Object* bent = scene.CreateObject("bent");
  bent->layer = Layers::NameToLayer("World");
  bent->AddComponent<PolygonCollider2D>()->SetPoints({{100, -10}, {130, -10}, {130, 10}, {120, 10}, {120, 0}, {110, 0}, {110, 10}, {100, 10}});
  auto hits = Physics2D::RaycastAll({0, 5}, {1, 0}, 200, world);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].collider->gameObject(), near);
  EXPECT_EQ(hits[1].collider->gameObject(), mid);
  EXPECT_EQ(hits[2].collider->gameObject(), far);
  EXPECT_EQ(hits[3].collider->gameObject(), bent);
  EXPECT_NEAR(hits[3].point.x, 100, 1e-3f);
}

TEST_F(Queries, TriggersAreReportedUnlessTheQueryExcludesThem) {
  Object* zone = StaticBox({30, 0}, {10, 10});
  zone->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 100, world));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 100, world, false));
  EXPECT_TRUE(Physics2D::OverlapCircle({30, 0}, 1, world));
  EXPECT_FALSE(Physics2D::OverlapCircle({30, 0}, 1, world, false));
  EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 2, {1, 0}, 100, world, false));
}

TEST_F(Queries, ARayPassesThroughWhatItDoesNotLookForToTheFirstThingItDoes) {
  Object* other = StaticBox({20, 0}, {10, 10});
  other->layer = Layers::NameToLayer("Player");
  Object* zone = StaticBox({40, 0}, {10, 10});
  zone->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  Object* wall = StaticBox({70, 0}, {10, 10});
  LayerMask both = LayerMask::GetMask({"World", "Player"});
  const struct {
    LayerMask mask;
    bool triggers;
    Object* first;
    float x;
  } cases[] = {{both, true, other, 15}, {world, true, zone, 35}, {world, false, wall, 65}, {both, false, other, 15}};
  for (auto& k : cases) {
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 100, k.mask, k.triggers);
    ASSERT_TRUE(hit) << k.x;
    EXPECT_EQ(hit.collider->gameObject(), k.first) << k.x;
    EXPECT_NEAR(hit.point.x, k.x, 1e-3f);
  }
  auto all = Physics2D::RaycastAll({0, 0}, {1, 0}, 100, world, false);
  ASSERT_EQ(all.size(), 1u) << "only the wall";
  EXPECT_EQ(all[0].collider->gameObject(), wall);
}

TEST_F(Queries, ACircleCastCatchesACornerThatTheRayBesideItMisses) {
  // A corner 30 units beside the shot line and 100 units ahead.
  StaticBox({100 + 25, 30 + 25}, {50, 50});
  Vec2 from{0, 0}, dir{1, 0};
  EXPECT_FALSE(Physics2D::Raycast(from, dir, 200, world));
  EXPECT_FALSE(Physics2D::CircleCast(from + dir * 40, 20, dir, 160, world)) << "radius 20 passes beside";
  RaycastHit2D web = Physics2D::CircleCast(from + dir * 80, 40, dir, 120, world);
  ASSERT_TRUE(web) << "radius 40 already reaches it where it starts";
  EXPECT_FLOAT_EQ(web.distance, 0);
  EXPECT_NEAR(web.point.x, 100, 1e-3f);
  EXPECT_NEAR(web.point.y, 30, 1e-3f);

  // Swept from the shot's start, the circle meets the corner when its centre is 40 from it.
  RaycastHit2D hit = Physics2D::CircleCast(from, 40, dir, 200, world);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.x, 100, 0.2f);
  EXPECT_NEAR(hit.point.y, 30, 0.2f);
  EXPECT_NEAR(hit.distance, 100 - std::sqrt(40.f * 40 - 30 * 30), 0.3f);
  EXPECT_NEAR(hit.centroid.x, hit.distance, 1e-3f);
  EXPECT_GT(Vec2::Dot(hit.normal, hit.centroid - hit.point), 0) << "the normal faces the circle";
}

TEST_F(Queries, ClosestPointIsOnTheOutlineOrThePointItselfInside) {
  Object* box = StaticBox({0, 0}, {10, 10});
  auto* boxC = box->GetComponent<Collider2D>();
  Object* ball = scene.CreateObject("ball");
  ball->transform.SetPosition(Vec2{50, 0});
  auto* circle = ball->AddComponent<CircleCollider2D>();
  circle->SetRadius(5);
  Object* ell = scene.CreateObject("ell");
  ell->AddComponent<PolygonCollider2D>()->SetPoints({{0, 100}, {30, 100}, {30, 110}, {10, 110}, {10, 130}, {0, 130}});
  auto* ellC = ell->GetComponent<Collider2D>();

  struct Case {
    Collider2D* c;
    Vec2 from, expected;
  };
  for (const Case& k : std::initializer_list<Case>{
           {boxC, {2, 3}, {2, 3}},          // inside: itself
           {boxC, {20, 0}, {5, 0}},         // beside a face
           {boxC, {20, 20}, {5, 5}},        // off a corner
           {circle, {50, 2}, {50, 2}},      // inside the circle
           {circle, {50, 20}, {50, 5}},     // on the rim
           {ellC, {18, 120}, {10, 120}},    // in the inner corner's reach: the nearer wall
           {ellC, {20, 115}, {20, 110}},
           {ellC, {5, 120}, {5, 120}},      // inside a piece of the concave outline
       }) {
    Vec2 p = k.c->ClosestPoint(k.from);
    EXPECT_NEAR(p.x, k.expected.x, 1e-3f) << k.from.x << "," << k.from.y;
    EXPECT_NEAR(p.y, k.expected.y, 1e-3f) << k.from.x << "," << k.from.y;
  }
  Rect b = boxC->bounds();
  EXPECT_NEAR(b.x, -5, 1e-3f);
  EXPECT_NEAR(b.width, 10, 1e-3f);
}

TEST_F(Queries, OverlapCircleAllAndAtMostN) {
  for (int i = 0; i < 6; ++i) StaticBox({static_cast<float>(i) * 5, 0}, {2, 2});
  StaticBox({0, 0}, {2, 2}, "Player");
  EXPECT_EQ(Physics2D::OverlapCircleAll({12, 0}, 20, world).size(), 6u);
  EXPECT_EQ(Physics2D::OverlapCircleAll({12, 0}, 20).size(), 7u);
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 3}, 1.5f, world).size(), 0u) << "just clear of the top face";
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 3}, 2.5f, world).size(), 1u);
  std::array<Collider2D*, 4> four{};
  EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({12, 0}, 20, four, world), 4);
  std::array<Collider2D*, 10> ten{};
  EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({12, 0}, 20, ten, world), 6);
  EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({12, 0}, 20, std::span<Collider2D*>(), world), 0);
}

// Queries for ground layers alone search a tree of the ground's shapes only. A mask that
// also names a layer nothing is on searches Box2D's whole tree for the same shapes, so the
// two must agree whatever happens to the ground between them.
TEST_F(Queries, GroundLayerQueriesSeeWhatTheWholeWorldSeesAsTheGroundMovesAppearsAndGoes) {
  LayerMask ground = LayerMask::GetMask({"World", "DynamicWorld"});
  LayerMask wide = LayerMask::GetMask({"World", "DynamicWorld", "Trigger"});  // no Trigger shapes here
  StaticBox({0, -10}, {400, 20});
  Rigidbody2D* plank = DynamicBox({0, 80}, {60, 6});
  plank->gameObject()->layer = Layers::NameToLayer("DynamicWorld");
  // A cluster of limbs around the ray's start, on a layer the ground queries skip.
  std::vector<Object*> limbs;
  for (int i = 0; i < 12; ++i)
    limbs.push_back(StaticBox({-3.f + static_cast<float>(i % 4) * 2, 148.f + static_cast<float>(i / 4) * 2}, {3, 3}, "Leg"));

  auto agree = [&](const char* when) {
    for (float x : {-40.f, -10.f, 0.f, 25.f, 90.f}) {
      RaycastHit2D a = Physics2D::Raycast({x, 150}, {0, -1}, 400, ground);
      RaycastHit2D b = Physics2D::Raycast({x, 150}, {0, -1}, 400, wide);
      EXPECT_EQ(a.collider, b.collider) << when << " x=" << x;
      EXPECT_EQ(a.point, b.point) << when << " x=" << x;
      auto sa = Physics2D::OverlapCircleAll({x, 5}, 30, ground), sb = Physics2D::OverlapCircleAll({x, 5}, 30, wide);
      std::sort(sa.begin(), sa.end());
      std::sort(sb.begin(), sb.end());
      EXPECT_EQ(sa, sb) << when << " x=" << x;
    }
    EXPECT_EQ(Physics2D::OverlapPoint({0, -5}, ground), Physics2D::OverlapPoint({0, -5}, wide)) << when;
  };
  agree("at the start");
  Object* plankObject = plank->gameObject();
  for (int i = 0; i < 40; ++i) {  // the plank falls past the rays onto the floor
    Step();
    agree("while the plank falls");
  }
  EXPECT_LT(plankObject->transform.position().y, 20);
  plank->SetPosition({20, 60});  // placed by hand, no step between
  agree("after the plank was placed");
  Object* shelf = StaticBox({0, 100}, {50, 4});  // made between two steps
  agree("after a shelf was made");
  scene.DestroyImmediate(shelf);
  agree("after the shelf went");
  plank->simulated = false;
  Step();
  agree("with the plank switched off");
  // A change of layer reaches the world, and these queries, with the next step.
  limbs[5]->layer = Layers::NameToLayer("World");
  Step();
  agree("after a limb became ground");
  EXPECT_EQ(Physics2D::Raycast({0, 150}, {0, -1}, 400, ground).gameObject(), limbs[5]);
  scene.DestroyImmediate(plankObject);
  agree("after the plank went");
}
