// What Box2D would stop the game on (it fails an assertion and aborts) never reaches
// it: an outline it cannot make a hull of, a shape out past the world's bound or too
// small for how far it lies from its body, a drag below 0, a centre of mass far off.
// Such a collider gets no shape, with a warning, and the world steps on.
#include <cmath>

#include "PhysicsKit.h"
#include "engine/core/Log.h"

using namespace eng;

namespace {

struct Warnings {
  int n = 0;
  int id = Log::AddListener([this](Log::Level l, std::string_view) { n += l == Log::Level::Warning; });
  ~Warnings() { Log::RemoveListener(id); }
};

class RefusedShapes : public physics_test::PhysicsKit {};

TEST_F(RefusedShapes, OutlinesBox2DCannotHullGetNoShape) {
  const float far = 3 * Physics2D::WorldBound();
  struct Case {
    const char* what;
    std::vector<Vec2> points;
  } cases[] = {
      // Two corners within Box2D's weld distance: two points left, no polygon.
      {"a sliver whose corners weld", {{0, 0}, {0.03f, 0.03f}, {200, 0}}},
      {"a tiny triangle", {{0, 0}, {0.002f, 0}, {0, 0.002f}}},
      {"corners out past the world", {{0, 0}, {far, 0}, {far, far}, {0, far}}},
      {"corners at the largest float", {{0, 0}, {3e38f, 0}, {3e38f, 3e38f}, {0, 3e38f}}},
      {"a corner that is no number", {{0, 0}, {NAN, 0}, {10, 10}}},
      {"too many corners", [] {
         std::vector<Vec2> ring;
         for (int i = 0; i < 300; ++i) ring.push_back({100 * std::cos(i * 0.021f), 100 * std::sin(i * 0.021f)});
         return ring;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool onBody : {false, true}) {
      Object* o = scene.CreateObject("outline");
      if (onBody) o->AddComponent<Rigidbody2D>();
      Warnings warned;
      auto* poly = o->AddComponent<PolygonCollider2D>();
      poly->SetPoints(c.points);
      EXPECT_FALSE(poly->hasShape());
      EXPECT_GE(warned.n, 1);
      EXPECT_FALSE(PolygonCollider2D::CheckOutline(c.points).empty());
      Step(2);
    }
  }
  EXPECT_EQ(PolygonCollider2D::CheckOutline({{0, 0}, {100, 0}, {100, 100}, {0, 100}}), "");
}

TEST_F(RefusedShapes, BoxesCirclesAndEdgesBeyondTheWorldGetNoShape) {
  const float far = 3 * Physics2D::WorldBound();
  Object* box = scene.CreateObject("box");
  box->AddComponent<BoxCollider2D>()->SetSize({2 * far, 10});
  EXPECT_FALSE(box->GetComponent<BoxCollider2D>()->hasShape());
  // Thin enough for its corners to weld, not so thin that the old size check caught it.
  Object* thin = scene.CreateObject("thin box");
  thin->transform.SetLocalScale({1, 1e-3f, 1});
  thin->AddComponent<BoxCollider2D>()->SetSize({100, 20});
  EXPECT_FALSE(thin->GetComponent<BoxCollider2D>()->hasShape());
  Object* ball = scene.CreateObject("ball");
  ball->AddComponent<CircleCollider2D>()->SetRadius(far);
  EXPECT_FALSE(ball->GetComponent<CircleCollider2D>()->hasShape());
  Object* placed = scene.CreateObject("far ground");
  placed->transform.SetPosition(Vec2{far, 0});
  placed->AddComponent<BoxCollider2D>()->SetSize({10, 10});
  EXPECT_FALSE(placed->GetComponent<BoxCollider2D>()->hasShape());
  Object* edge = scene.CreateObject("edge");
  edge->AddComponent<EdgeCollider2D>()->SetPoints({{0, 0}, {far, 0}});
  EXPECT_FALSE(edge->GetComponent<EdgeCollider2D>()->hasShape());
  Step(2);
}

TEST_F(RefusedShapes, BodiesKeepAMassBox2DAccepts) {
  // A small collider 40000 units from its body: Box2D's inertia about the centre of
  // mass comes out at 0 or below in floats.
  Object* body = scene.CreateObject("body");
  auto* rb = body->AddComponent<Rigidbody2D>();
  Object* far = scene.CreateObject("far part", body);
  far->transform.SetLocalPosition({40000, 0, 0});
  Warnings warned;
  far->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
  EXPECT_FALSE(far->GetComponent<CircleCollider2D>()->hasShape());
  EXPECT_GE(warned.n, 1);
  // Near parts of the same body are carried as ever.
  Object* near = scene.CreateObject("near part", body);
  near->transform.SetLocalPosition({3, 0, 0});
  near->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
  EXPECT_TRUE(near->GetComponent<CircleCollider2D>()->hasShape());

  // A centre of mass set far off, and drag below 0, at creation and later.
  rb->useAutoCenterOfMass = false;
  rb->customCenterOfMass = {50000, 0};
  rb->drag = -5;
  rb->angularDrag = -1;
  Step(1);
  auto* other = DynamicCircle({0, 50}, 2);
  other->drag = -3;
  Step(30);
  EXPECT_TRUE(std::isfinite(Pos(other).y));
  EXPECT_LT(Pos(other).y, 50) << "it falls, no faster than free fall";
  // And drag below 0 from the start: Box2D refuses to make such a body at all.
  Object* dragged = scene.CreateObject("dragged");
  dragged->SetActive(false);
  auto* rb2 = dragged->AddComponent<Rigidbody2D>();
  rb2->drag = -1;
  rb2->angularDrag = -1;
  dragged->AddComponent<BoxCollider2D>()->SetSize({2, 2});
  dragged->SetActive(true);
  EXPECT_TRUE(rb2->hasBody());
  Step(2);
}

}  // namespace
