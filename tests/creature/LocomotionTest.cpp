// The creature on its shipped template: hovering, walking, climbing round a room,
// jumping and swinging on its web line, with a weapon in hand as well as without.
#include <cmath>

#include "tests/creature/CreatureFixture.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponManager.h"

namespace creature_test {
namespace {

using eng::Vec2;

class Locomotion : public CreatureScene {};

float Height(sb::SpiderController* c) { return c->bodyStabilizer->heightFromGround(); }

// A rifle of the catalogue in the creature's hand, aimed along `aim`.
sb::Weapon* Arm(eng::Scene& scene, sb::SpiderController* c, Vec2 aim) {
  eng::Object* tmpl = eng::Assets::LoadTemplate("weapons/Ak");
  auto* w = scene.Instantiate(tmpl, eng::Vec3(c->GetPosition(), 0))->GetComponent<sb::Weapon>();
  c->weaponManager->EquipWeapon(w);
  c->weaponManager->TargetDirection = aim.Normalized();
  return w;
}

TEST_F(Locomotion, StandingHoverSettlesAndStaysGrounded) {
  Floor();
  sb::SpiderController* c = Spawn({0, 10});
  sb::Stabilizer& st = *c->bodyStabilizer;
  const float limit = st.targetHeight + st.heightOffsetTolerance;
  Step(Steps(2));
  EXPECT_LE(Height(c), limit);
  int airborne = 0;
  float highest = 0;
  for (int i = 0; i < Steps(10); ++i) {
    Step();
    airborne += st.grounded ? 0 : 1;
    highest = std::max(highest, Height(c));
  }
  EXPECT_EQ(airborne, 0);
  EXPECT_LE(highest, limit);
  EXPECT_GT(c->GetPosition().y, 1.f) << "the body must not sink into the ground";
}

TEST_F(Locomotion, WalkingRightKeepsCloseToTheGroundSpeedLimit) {
  Floor(4000);
  sb::SpiderController* c = Standing();
  sb::Stabilizer& st = *c->bodyStabilizer;
  c->OnMove({1, 0});
  Step(Steps(1));  // get going
  float start = c->GetPosition().x, fastest = 0;
  int grounded = 0, steps = Steps(5);
  for (int i = 0; i < steps; ++i) {
    Step();
    fastest = std::max(fastest, c->body->velocity().Length());
    grounded += st.grounded ? 1 : 0;
  }
  float mean = (c->GetPosition().x - start) / 5;
  RecordProperty("mean_speed", std::to_string(mean));
  EXPECT_GE(mean, 0.7f * st.groundMaxVelocity);
  EXPECT_LE(fastest, 1.1f * st.groundMaxVelocity);
  EXPECT_GE(grounded, static_cast<int>(0.95f * steps));
}

// Holding the stick along the outline (the way the ground turns under it), a full lap
// of floor, wall, ceiling and the other wall.
TEST_F(Locomotion, ClimbsRoundAClosedRoom) {
  const float w = 300, h = 200, t = 20;
  Box({0, -t / 2}, {w + 2 * t, t});
  Box({0, h + t / 2}, {w + 2 * t, t});
  Box({-w / 2 - t / 2, h / 2}, {t, h});
  Box({w / 2 + t / 2, h / 2}, {t, h});
  sb::SpiderController* c = Standing({0, 10});
  sb::Stabilizer& st = *c->bodyStabilizer;
  // Quarters of the lap in order: right wall, ceiling, left wall, back on the floor past the start.
  int quarter = 0;
  float seconds = 0;
  while (quarter < 4 && seconds < 30) {
    Vec2 d = st.closestGroundDirection;
    c->OnMove({-d.y, d.x});
    Step();
    seconds += eng::Time::kFixedDeltaTime;
    Vec2 p = c->GetPosition();
    if (quarter == 0 && p.x > w / 2 - 30 && p.y > h / 2) quarter = 1;
    if (quarter == 1 && p.y > h - 30 && p.x < -w / 2 + 60) quarter = 2;
    if (quarter == 2 && p.x < -w / 2 + 30 && p.y < h / 2) quarter = 3;
    if (quarter == 3 && p.y < 30 && p.x > 0) quarter = 4;
  }
  RecordProperty("lap_seconds", std::to_string(seconds));
  EXPECT_EQ(quarter, 4) << "stopped at " << c->GetPosition().x << ", " << c->GetPosition().y;
  EXPECT_LT(seconds, 30.f);
}

// The gun is aimed at the wall ahead, at whatever stands beyond it: it must not hold the
// creature off the wall, or the legs never take hold and the creature stands at its foot.
TEST_F(Locomotion, ClimbsAWallWithAGunAimedIntoIt) {
  Floor();
  Box({120, 150}, {40, 300});
  sb::SpiderController* c = Standing();
  Arm(scene, c, {1, 0.1f});
  c->OnMove({1, 1});
  float highest = 0;
  for (int i = 0; i < Steps(5); ++i) {
    Step();
    c->weaponManager->TargetDirection = Vec2(1, 0.1f).Normalized();
    highest = std::max(highest, c->GetPosition().y);
  }
  EXPECT_GT(highest, 150.f) << "stopped at " << c->GetPosition().x << ", " << c->GetPosition().y;
}

TEST_F(Locomotion, GroundJumpLiftsTheBodyWellAboveItsHeight) {
  Floor();
  sb::SpiderController* c = Standing();
  float ground = c->GetPosition().y - Height(c);
  c->OnJump(true);
  float top = 0;
  for (int i = 0; i < Steps(1.5f); ++i) {
    Step();
    top = std::max(top, c->GetPosition().y - ground);
  }
  RecordProperty("jump_height", std::to_string(top));
  EXPECT_GE(top, 3 * c->bodyStabilizer->targetHeight);
}

// Jump, press again in the air under a ceiling: the web sticks; holding it keeps the
// creature off the floor while it swings, and letting go cuts the line.
TEST_F(Locomotion, WebLineHoldsTheCreatureOffTheFloor) {
  Floor();
  Box({0, 230}, {600, 20});
  sb::SpiderController* c = Standing();
  sb::WebMaker& web = *c->webMaker;
  c->OnJump(true);
  c->OnJump(false);
  Step(Steps(0.3f));
  ASSERT_FALSE(c->IsGrounded());
  c->OnJump(true);  // in the air: the web
  Step();
  ASSERT_TRUE(web.WebConnected());
  EXPECT_EQ(c->stat.webMaker, 1);
  c->OnMove({1, 0});
  int onFloor = 0;
  float lowest = 1e9f;
  for (int i = 0; i < Steps(2.5f); ++i) {
    Step();
    bool floorUnder = c->bodyStabilizer->closestGroundDirection.y < -0.5f;
    onFloor += c->IsGrounded() && floorUnder ? 1 : 0;
    lowest = std::min(lowest, c->GetPosition().y);
    if (c->IsGrounded()) break;  // reached the ceiling: it walks on from there
    EXPECT_TRUE(web.WebConnected());
  }
  EXPECT_EQ(onFloor, 0);
  EXPECT_GT(lowest, 40.f);

  c->OnJump(false);
  EXPECT_FALSE(web.WebConnected());
}

// A line shot at the underside of a platform carries the creature up to it, weapon and
// all: one that only held it dangling would leave it hanging there until it let go.
TEST_F(Locomotion, WebLineLiftsAnArmedCreatureToItsAnchor) {
  Floor();
  Box({0, 182}, {130, 24});
  sb::SpiderController* c = Standing();
  Arm(scene, c, {1, 0});
  c->OnJump(true);
  c->OnJump(false);
  Step(Steps(0.2f));
  ASSERT_FALSE(c->IsGrounded());
  c->OnMove({0, 1});
  c->OnJump(true);  // in the air: the web, straight up
  Step();
  ASSERT_TRUE(c->webMaker->WebConnected());
  bool reached = false;
  for (int i = 0; i < Steps(3) && !reached; ++i) {
    Step();
    reached = c->IsGrounded() && c->bodyStabilizer->closestGroundDirection.y > 0.5f;
  }
  EXPECT_TRUE(reached) << "hangs at " << c->GetPosition().y;
}

TEST_F(Locomotion, LandingCutsTheLineInThatStep) {
  Floor();
  sb::SpiderController* c = Spawn({0, 90});
  sb::WebMaker& web = *c->webMaker;
  Step(2);
  c->OnMove({0.3f, -1});
  c->OnJump(true);  // in the air: shot down at the floor
  Step();
  ASSERT_TRUE(web.WebConnected());
  for (int i = 0; i < Steps(4) && !c->IsGrounded(); ++i) {
    ASSERT_TRUE(web.WebConnected());
    Step();
  }
  ASSERT_TRUE(c->IsGrounded());
  EXPECT_FALSE(web.WebConnected());
}

}  // namespace
}  // namespace creature_test
