// Bodies are drawn between their physics steps: at 60 frames a second over 50 steps a
// second, a body at constant speed is drawn moving by the same amount in every frame,
// and a body put somewhere by hand is drawn there at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/DrawnPoses.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestScene.h"

using namespace eng;

namespace {

class DrawnBetweenSteps : public sbtest::SceneTest {
 protected:
  NullRenderer out{1280, 720};
  Rigidbody2D* body = nullptr;
  Transform* art = nullptr;

  void SetUp() override {
    SceneTest::SetUp();
    Object* cam = scene->CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    PhysicsWorld::Of(*scene).SetGravity({0, 0});
    // A body with its picture on a child, as the game's creatures carry theirs.
    Object* o = scene->CreateObject("mover");
    o->transform.SetPosition(Vec2{-6, 0});
    o->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    body = o->AddComponent<Rigidbody2D>();
    body->drag = 0;
    body->angularDrag = 0;
    Object* pic = scene->CreateObject("picture");
    pic->transform.SetParent(&o->transform, false);
    pic->transform.SetLocalPosition({0.5f, 0, 0});
    pic->AddComponent<SpriteRenderer>()->size = {1, 1};
    art = &pic->transform;
  }
  // One frame of 1/60 s, drawn; the horizontal middle of what was drawn, in pixels.
  float DrawnFrame() {
    scene->Frame(1.0 / 60.0);
    RenderSystem::Of(*scene).Draw(out);
    float x0 = 1e9f, x1 = -1e9f;
    for (auto& v : out.vertices) x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    return (x0 + x1) / 2;
  }
};

TEST_F(DrawnBetweenSteps, AConstantSpeedIsDrawnAsAnEvenAdvanceInEveryFrame) {
  body->SetVelocity({3, 0});
  DrawnFrame();
  DrawnFrame();  // the first step recorded is drawn where it stands; from the second on, blended
  float last = DrawnFrame();
  const float expected = 3.f / 60.f * 62.4f;  // 3 units/s, a sixtieth of it, 62.4 px a unit
  float least = 1e9f, most = -1e9f;
  for (int i = 0; i < 60; ++i) {
    float x = DrawnFrame();
    least = std::min(least, x - last), most = std::max(most, x - last);
    last = x;
  }
  EXPECT_NEAR(least, expected, expected * 0.02f);
  EXPECT_NEAR(most, expected, expected * 0.02f);
  // One step behind the simulation at most, never ahead of it.
  const float drawnAt = DrawnPoses::Of(*scene).Position(*art).x;
  EXPECT_LE(drawnAt, art->position().x + 1e-4f);
  EXPECT_GE(drawnAt, art->position().x - 3.f * Time::kFixedDeltaTime - 1e-4f);
}

TEST_F(DrawnBetweenSteps, ABodyPutSomewhereByHandIsDrawnThereInTheNextFrame) {
  body->SetVelocity({3, 0});
  body->SetAngularVelocity(90);
  for (int i = 0; i < 20; ++i) DrawnFrame();
  struct Case {
    const char* how;
    void (*move)(Rigidbody2D&);
  };
  const Case cases[] = {
      {"the body's teleport", [](Rigidbody2D& b) { b.SetPosition({4, 2}); }},
      {"its transform set by hand", [](Rigidbody2D& b) { b.transform()->SetPosition(Vec2{4, 2}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    body->SetPosition({-6, 0});
    for (int i = 0; i < 7; ++i) DrawnFrame();
    c.move(*body);
    DrawnFrame();
    // Where the picture is now (the step in this frame may have carried it a little on),
    // not on the way from its old place.
    const Vec3 drawn = DrawnPoses::Of(*scene).Position(*art), now = art->position();
    EXPECT_NEAR(drawn.x, now.x, 3.f * Time::kFixedDeltaTime + 0.5f * 0.04f) << "drawn " << drawn.x;
    EXPECT_NEAR(drawn.y, now.y, 0.1f);
    EXPECT_GT(drawn.x, 3.f);
  }
}

}  // namespace
