// The camera: how much of a plane it sees, pixels and world points, what is on screen.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestScene.h"

using namespace eng;

namespace {

class CameraTest : public sbtest::SceneTest {
 protected:
  Camera* MakeCamera(Vec3 at, float fov = 60, int w = 1280, int h = 720) {
    Object* o = scene->CreateObject("Main Camera");
    o->tag = "MainCamera";
    o->transform.SetPosition(at);
    auto* c = o->AddComponent<Camera>();
    c->fieldOfView = fov;
    c->pixelWidth = w;
    c->pixelHeight = h;
    return c;
  }
};

TEST_F(CameraTest, VisibleHeightIsTwiceTheDistanceTimesTanOfHalfTheFieldOfView) {
  struct Case {
    Vec3 camera;
    float fov, plane, height;
  } cases[] = {
      {{0, 0, -10}, 60, 0, 20 * std::tan(30 * kDeg2Rad)},   // 11.547
      {{0, 0, -90}, 60, 0, 180 * std::tan(30 * kDeg2Rad)},  // the match camera
      {{5, -3, -10}, 90, 0, 20},                           // position across the plane does not matter
      {{0, 0, -10}, 60, 5, 30 * std::tan(30 * kDeg2Rad)},   // a farther plane
      {{0, 0, -10}, 30, -4, 12 * std::tan(15 * kDeg2Rad)},  // a nearer plane
  };
  for (const Case& k : cases) {
    Camera* c = MakeCamera(k.camera, k.fov);
    EXPECT_NEAR(c->VisibleHeight(k.plane), k.height, 1e-4f) << "fov " << k.fov << " plane " << k.plane;
    EXPECT_NEAR(c->VisibleWidth(k.plane), k.height * 1280 / 720, 1e-3f);
    EXPECT_NEAR(c->PixelsPerUnit(k.plane), 720 / k.height, 1e-3f);
    scene->DestroyImmediate(c->gameObject());
  }
}

TEST_F(CameraTest, ACameraMadeInCodeStandsBackAtTen) {
  Camera* c = MakeCamera({3, 4, 0});
  EXPECT_EQ(c->transform()->position(), Vec3(3, 4, -10));
  EXPECT_EQ(Camera::main(), c);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
  Camera* c = MakeCamera({12, -7, -90});
  float h = c->VisibleHeight(0), w = h * 1280 / 720;
  // The middle of the screen is the camera's spot; the top-left pixel its upper left corner.
  EXPECT_NEAR(c->WorldToScreenPoint({12, -7, 0}).x, 640, 1e-3f);
  EXPECT_NEAR(c->WorldToScreenPoint({12, -7, 0}).y, 360, 1e-3f);
  Vec2 corner = c->ScreenToWorldPoint({0, 0});
  EXPECT_NEAR(corner.x, 12 - w / 2, 1e-3f);
  EXPECT_NEAR(corner.y, -7 + h / 2, 1e-3f);

  struct Case {
    Vec3 world;
  } cases[] = {{{12, -7, 0}}, {{0, 0, 0}}, {{-80, 40, 0}}, {{50, -49, 0}}, {{30, 10, 20}}, {{-5, 3, -50}}};
  for (const Case& k : cases) {
    Vec2 px = c->WorldToScreenPoint(k.world);
    Vec2 back = c->ScreenToWorldPoint(px, k.world.z);
    EXPECT_NEAR(back.x, k.world.x, 1e-3f) << k.world.x << "," << k.world.y << "," << k.world.z;
    EXPECT_NEAR(back.y, k.world.y, 1e-3f);
  }
  // Up in the world is up on screen (smaller pixel y); a nearer plane moves faster.
  EXPECT_LT(c->WorldToScreenPoint({12, 0, 0}).y, 360);
  EXPECT_GT(c->WorldToScreenPoint({22, -7, -50}).x, c->WorldToScreenPoint({22, -7, 0}).x);
}

TEST_F(CameraTest, ASpriteIsVisibleWhileItsRectangleOverlapsTheView) {
  Camera* c = MakeCamera({0, 0, -10});  // sees 20.5 x 11.5 units of the plane z = 0
  Object* o = scene->CreateObject("sprite");
  auto* s = o->AddComponent<SpriteRenderer>();
  s->size = {2, 2};
  struct Case {
    Vec3 at;
    bool visible;
  } cases[] = {
      {{0, 0, 0}, true},        {{10.8f, 0, 0}, true},   // half past the right edge
      {{11.5f, 0, 0}, false},   {{0, -6.9f, 0}, false},  // just past the right edge, below
      {{-10, 6.5f, 0}, true},   {{0, 0, -12}, false},    // a corner; behind the camera
      {{30, 0, 60}, true},      {{30, 0, 0}, false},     // far planes see wider
  };
  for (const Case& k : cases) {
    o->transform.SetPosition(k.at);
    EXPECT_EQ(s->isVisible(), k.visible) << k.at.x << "," << k.at.y << "," << k.at.z;
    EXPECT_EQ(c->IsVisible(*s), k.visible);
  }
  o->transform.SetPosition(Vec3(0, 0, 0));
  s->SetEnabled(false);
  EXPECT_FALSE(s->isVisible()) << "a disabled sprite is not seen";
  s->SetEnabled(true);
  c->SetEnabled(false);
  EXPECT_FALSE(s->isVisible()) << "nothing is seen without a camera";
}

}  // namespace
