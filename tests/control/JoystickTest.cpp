// The floating stick as a finger uses it: pressed anywhere in its area it comes under
// the finger, dragged it gives a direction only, let go it stops the creature once.
#include <cmath>

#include "control/ControlFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISprite.h"

using namespace controltest;
using eng::Vec2;

namespace {

class JoystickTest : public ControlFixture {
 protected:
  // Presses the stick's area at `at` (window pixels) and drags by `by` canvas units.
  void PressAndDrag(Vec2 at, Vec2 by) {
    input->PointerDown(at);
    Frame();
    // The y of `by` is negated because canvas units grow upwards while window pixels grow
    // downwards; multiplying by the canvas scale turns units into pixels. So a `by` of {0, radius}
    // moves the pointer up the window by radius times scale. The pointer stays down afterwards,
    // and the caller has to release it.
    input->PointerMove(at + Vec2{by.x, -by.y} * canvas->scale());
    Frame();
  }
  // Measured in local units, so it is zero when the knob sits in its place on the base, wherever
  // the base has been moved to.
  float KnobLength() const { return stick->child->transform.localPosition().xy().Length(); }
  bool ArrowShown() const { return stick->arrow->activeSelf(); }
};

TEST_F(JoystickTest, ADragReachesTheRimAtMostAndAlwaysSendsAUnitDirection) {
  Enable();
  const float r = stick->radius;
  struct Case {
    const char* name;
    float distance;  // in radii
    float angle;     // degrees
    bool arrow;
  };
  // With three radii at 30 degrees the knob stops at min(3, 1) * r = r and the direction sent is
  // about (0.87, 0.5). At half a radius the knob stands at 0.5 * r, yet the direction still has
  // length 1. The arrow shows at the rim and not at the two shorter distances.
  const Case cases[] = {
      {"three radii out, up and right", 3, 30, true},
      {"exactly at the rim, straight left", 1, 180, true},
      {"half a radius, down and left", 0.5f, -150, false},
      {"a tenth of a radius, straight down", 0.1f, -90, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vec2 dir{std::cos(c.angle * eng::kDeg2Rad), std::sin(c.angle * eng::kDeg2Rad)};
    Vec2 press = Px({-300, -50});
    PressAndDrag(press, dir * (c.distance * r));

    EXPECT_NEAR(KnobLength(), std::min(c.distance, 1.f) * r, 0.05f);
    EXPECT_EQ(ArrowShown(), c.arrow);
    if (c.arrow) {
      // DeltaAngle compares around the circle, so a rotation of -180 counts as equal to the
      // expected 180.
      EXPECT_NEAR(eng::Mathf::DeltaAngle(stick->arrow->transform.localRotation(), c.angle), 0, 0.1f);
    }
    ASSERT_FALSE(spider->moves.empty());
    Vec2 sent = spider->moves.back();
    EXPECT_NEAR(sent.Length(), 1, 1e-4f);
    // The dot product of two unit vectors is the cosine of the angle between them, so a value near
    // 1 means they point the same way. It relies on the length check just above.
    EXPECT_NEAR(Vec2::Dot(sent, dir), 1, 1e-3f);

    // The release sends a zero move of its own. Clearing the list after it keeps this case's moves
    // from satisfying the next case's checks.
    input->PointerUp(press);
    Frame();
    spider->moves.clear();
  }
}

TEST_F(JoystickTest, ThePressBringsTheBaseUnderTheFingerAndTheReleasePutsItBack) {
  Enable();
  eng::Object* base = stick->parent.get();
  // Copied before the press, because the press moves the base.
  const eng::Vec3 rest = base->transform.localPosition();
  auto* sprite = base->GetComponent<eng::ui::UISprite>();
  Vec2 at = Px({-350, 120});

  input->PointerDown(at);
  Frame();
  EXPECT_NEAR(Vec2::Distance(canvas->WorldToCanvas(base->transform.position().xy()), {-350, 120}), 0, 0.01f);
  EXPECT_FLOAT_EQ(sprite->alpha(), 1);

  input->PointerUp(at);
  Frame();
  EXPECT_EQ(base->transform.localPosition(), rest);
  EXPECT_EQ(stick->child->transform.localPosition(), eng::Vec3{});
  EXPECT_FLOAT_EQ(sprite->alpha(), 0.2f);
  EXPECT_FALSE(stick->isJoystickMove);
}

TEST_F(JoystickTest, HeldItSendsEveryFrameAndLetGoItSendsExactlyOneZero) {
  Enable();
  Vec2 at = Px({-300, 0});
  PressAndDrag(at, {stick->radius * 2, 0});
  // The press and the drag have already sent moves; dropping them leaves exactly one for each of
  // the five frames that follow.
  spider->moves.clear();
  Frame(5);
  ASSERT_EQ(spider->moves.size(), 5u);
  for (Vec2 m : spider->moves) EXPECT_EQ(m, (Vec2{1, 0}));

  spider->moves.clear();
  input->PointerUp(at);
  // Ten frames are run so that a stick sending zero on every idle frame would show up as ten moves
  // instead of one.
  Frame(10);
  ASSERT_EQ(spider->moves.size(), 1u);
  EXPECT_EQ(spider->moves[0], (Vec2{0, 0}));
  EXPECT_FALSE(ArrowShown());
}

TEST_F(JoystickTest, KeysHoldTheSameStickAndLettingGoSendsOneZero) {
  Enable();
  eng::Input::KeyDown(kD);
  eng::Input::KeyDown(kW);
  Frame(3);
  ASSERT_EQ(spider->moves.size(), 3u);
  for (Vec2 m : spider->moves) {
    // Right and up together make (1, 1), which is scaled to length 1: each part becomes the square
    // root of 0.5, about 0.707.
    EXPECT_NEAR(m.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(m.y, std::sqrt(0.5f), 1e-5f);
  }
  EXPECT_NEAR(KnobLength(), stick->radius, 1e-3f);

  spider->moves.clear();
  // Both keys go up before the next frame. A frame between them would see D alone and send (1, 0)
  // ahead of the zero.
  eng::Input::KeyUp(kW);
  eng::Input::KeyUp(kD);
  Frame(5);
  ASSERT_EQ(spider->moves.size(), 1u);
  EXPECT_EQ(spider->moves[0], (Vec2{0, 0}));
  EXPECT_FLOAT_EQ(KnobLength(), 0);
}

TEST_F(JoystickTest, AFingerTakesTheStickFromTheKeys) {
  Enable();
  // This key is never released here, so each later move of (0, 1) shows the finger winning over a
  // key that is still down.
  eng::Input::KeyDown(kLeft);
  Frame(2);
  Vec2 at = Px({-300, 0});
  PressAndDrag(at, {0, stick->radius});
  spider->moves.clear();
  Frame(3);
  ASSERT_FALSE(spider->moves.empty());
  for (Vec2 m : spider->moves) EXPECT_EQ(m, (Vec2{0, 1}));
}

// The touch position counts whole pixels from the screen's centre, the halves taken
// with integer division.
TEST(JoystickTouch, TheScreenCentreIsTakenInWholePixels) {
  struct Case {
    int width, height;
    Vec2 window;  // origin top-left
    Vec2 expected;
  };
  // The y is turned to count from the bottom before the half is taken off. At a height of 721, a
  // window y of 361 is 360 from the bottom, and 360 - 721 / 2 = 0; a half of 360.5 would give -0.5
  // instead.
  const Case cases[] = {
      {1081, 720, {540, 360}, {0, 0}},
      {1081, 720, {541, 350}, {1, 10}},
      {1080, 721, {540, 361}, {0, 0}},
      {1920, 1080, {0, 0}, {-960, 540}},
  };
  eng::Scene scene;
  eng::Scene::SetCurrent(&scene);
  auto& router = eng::ui::UIInput::Of(scene);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    eng::ui::Canvas::SetScreenSize(c.width, c.height);
    router.PointerMove(c.window);  // no widget needed: the position is the last event's
    eng::Vec3 p = sb::CustomJoystick::LocalTouchPosition();
    EXPECT_FLOAT_EQ(p.x, c.expected.x);
    EXPECT_FLOAT_EQ(p.y, c.expected.y);
  }
  // Cleared before the local scene is destroyed, so that no later test finds it as the current
  // one.
  eng::Scene::SetCurrent(nullptr);
}

}  // namespace
