// The creature's nearest-ground questions: however an answer is found (the grounded
// check's look round the body, a first look in a small circle), it is the answer a fresh
// query of the whole circle gives.
#include <cmath>

#include "tests/creature/CreatureFixture.h"

namespace creature_test {
namespace {

using eng::Vec2;

class GroundQuery : public CreatureScene {};

// The nearest collider in the circle the plain way: every overlapping one measured, the
// first of equals kept.
eng::Collider2D* Reference(const sb::SpiderController& c, Vec2 from, float radius) {
  eng::Collider2D* best = nullptr;
  float bestDistance = 0;
  for (eng::Collider2D* g : eng::Physics2D::OverlapCircleAll(from, radius, c.worldLayerMask)) {
    float d = (g->ClosestPoint(from) - from).Length();
    if (!best || d < bestDistance) {
      best = g;
      bestDistance = d;
    }
  }
  return best;
}

TEST_F(GroundQuery, AnswersAreThoseOfAFreshQueryOfTheWholeCircle) {
  Floor();
  // Blocks side by side, on top of each other and apart: points above a seam are as near
  // to two of them, points inside one are inside it.
  eng::Object* lone = Box({30, 10}, {20, 20});
  for (float x : {-60.f, -40.f, -20.f}) Box({x, 10}, {20, 20});
  Box({-40, 30}, {20, 20});
  Box({70, 45}, {6, 50});
  sb::SpiderController* c = Standing({0, 60});
  // One walk after another over the same spots: each question's first look is sized by
  // the answer before it, near or far.
  int asked = 0;
  for (float radius : {20.f, 40.f, 50.f})
    for (float y = -5; y <= 90; y += 7.5f)
      for (float x = -80; x <= 90; x += 5) {
        Vec2 from{x, y};
        ASSERT_EQ(c->GetNearestGround(from, radius, nullptr), Reference(*c, from, radius))
            << "at (" << x << ", " << y << ") within " << radius;
        ++asked;
      }
  EXPECT_GT(asked, 1000);

  // The same question again once the ground it found is gone.
  const Vec2 above{30, 22};
  ASSERT_EQ(c->GetNearestGround(above, 40, nullptr), lone->GetComponent<eng::Collider2D>());
  lone->SetActive(false);
  EXPECT_EQ(c->GetNearestGround(above, 40, nullptr), Reference(*c, above, 40));
  EXPECT_NE(c->GetNearestGround(above, 40, nullptr), nullptr);
}

// The grounded check's look round the body answers the creature's later ground questions
// in the same step; ground made after the check must be seen by them all the same.
TEST_F(GroundQuery, QuestionsSeeGroundMadeAfterTheGroundedCheck) {
  eng::Object* floor = Floor();
  sb::SpiderController* c = Standing();
  sb::Stabilizer& st = *c->bodyStabilizer;
  const Vec2 p = c->GetPosition();
  st.FixedUpdate();  // a fresh check in the world as it stands
  ASSERT_EQ(c->GetNearestGround(p, 30, nullptr), floor->GetComponent<eng::Collider2D>());
  EXPECT_FALSE(c->health->InsideWorld());

  eng::Object* block = Box(p, {4, 4});  // round the body, without a step in between
  EXPECT_EQ(c->GetNearestGround(p, 30, nullptr), block->GetComponent<eng::Collider2D>());
  EXPECT_TRUE(c->health->InsideWorld());
}

}  // namespace
}  // namespace creature_test
