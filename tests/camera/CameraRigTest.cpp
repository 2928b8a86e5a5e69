// The camera rig as a fight sees it: whoever pulls hardest stays on screen, a fading
// pull lets its member go smoothly, the zoom stops at its maximum, the camera follows
// smoothly and shakes settle back.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "support/TestScene.h"

using namespace eng;

namespace {

class CameraRigTest : public sbtest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Object* cam = scene->CreateObject("Main Camera");
    camera = cam->AddComponent<Camera>();  // 1280 x 720 until a renderer says otherwise
    rig = cam->AddComponent<VirtualCamera>();
    group = scene->CreateObject("Target Group")->AddComponent<CameraTargetGroup>();
    rig->follow = group;
  }
  Object* Member(Vec2 at, float weight, float radius) {
    Object* o = scene->CreateObject("Member " + std::to_string(group->targets.size()));
    o->transform.SetPosition(at);
    group->AddMember(o, weight, radius);
    return o;
  }
  // How far the member's circle lies inside the view; below 0 it is cut off.
  float Room(const CameraTargetGroup::Target& t) const {
    Vec2 p = t.target->transform.position().xy();
    Rect v = camera->ViewRect(0);
    return std::min({p.x - t.radius - v.x, v.x + v.width - p.x - t.radius, p.y - t.radius - v.y,
                     v.y + v.height - p.y - t.radius});
  }
  bool Strongest(const CameraTargetGroup::Target& t) const { return t.weight > 0 && t.weight >= group->StrongestPull(); }
  void MoveAll(Vec2 by) {
    for (auto& t : group->targets) t.target->transform.SetPosition(t.target->transform.position().xy() + by);
  }

  Camera* camera = nullptr;
  VirtualCamera* rig = nullptr;
  CameraTargetGroup* group = nullptr;
};

struct Layout {
  const char* name;
  float screenX;
  std::vector<std::tuple<Vec2, float, float>> members;  // position, weight, radius
};

TEST_F(CameraRigTest, TheMembersThatPullHardestStayInView) {
  const Layout layouts[] = {
      {"player alone", 0.5f, {{{0, 0}, 1, 40}}},
      {"player and a near enemy; a far one does not pull",
       0.5f,
       {{{0, 0}, 1, 40}, {{250, 60}, 0.8f, 40}, {{2000, 0}, 0, 40}}},
      {"two players pulling alike", 0.5f, {{{0, 0}, 1, 40}, {{-300, -50}, 1, 40}}},
      {"the overview of a 600 x 400 arena",
       0.5f,
       {{{0, 0}, 100, 186.7f}, {{-200, -80}, 1, 40}, {{220, 100}, 0.4f, 40}}},
      {"choosing a weapon, framed a quarter from the left", 0.25f, {{{10, 5}, 1, 20}}},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    group->targets.clear();
    for (auto& [at, weight, radius] : layout.members) Member(at, weight, radius);
    rig->screenX = layout.screenX;

    // Jumping cameras keep up with targets that move every frame.
    rig->damping = rig->zoomDamping = 0;
    for (int frame = 0; frame < 60; ++frame) {
      MoveAll({2, -0.5f});
      Frames(1);
      for (auto& t : group->targets) {
        if (Strongest(t)) {
          ASSERT_GE(Room(t), -1e-2f) << t.target->name << " at frame " << frame;
        }
      }
    }
    // The rig had to zoom to do it: nothing here needs the widest view.
    EXPECT_LT(camera->fieldOfView, rig->maximumFOV);
    EXPECT_GT(camera->fieldOfView, rig->minimumFOV);
    // The framing is tight: some member reaches the edge of the framed share.
    Rect view = camera->ViewRect(0);
    float tightest = 1e9f;
    for (auto& t : group->targets)
      if (Strongest(t)) tightest = std::min(tightest, Room(t));
    EXPECT_LT(tightest, view.height * (1 - rig->framingSize));
    for (auto& t : group->targets) {
      if (t.weight <= 0) {
        EXPECT_LT(Room(t), 0) << "a member that does not pull leaves the view";
      }
    }
    // The group's centre sits where the framing puts it.
    EXPECT_NEAR(camera->WorldToScreenPoint(group->Center()).x, layout.screenX * camera->pixelWidth, 0.5f);

    // A damped camera catches up once its targets stop.
    rig->damping = rig->zoomDamping = 0.4f;
    MoveAll({150, 40});
    RealSeconds(4);
    for (auto& t : group->targets) {
      if (Strongest(t)) {
        EXPECT_GE(Room(t), -0.5f) << t.target->name;
      }
    }
  }
}

// An enemy whose pull fades as it walks away from the player: the view narrows with the
// pull, step by step, and the last faint pull frames almost as if the enemy were gone.
TEST_F(CameraRigTest, AFadingPullNarrowsTheViewSmoothly) {
  rig->damping = rig->zoomDamping = 0;
  Member({0, 0}, 1, 40);
  Member({300, 0}, 0.8f, 40);
  auto fov = [&](float weight) {
    group->targets[1].weight = weight;
    Frames(1);
    return camera->fieldOfView;
  };
  const float full = fov(0.8f);
  Rect view = camera->ViewRect(0);
  EXPECT_GT(view.x + view.width, 300) << "a strong pull keeps the enemy's centre on screen";
  float last = full;
  for (float weight : {0.6f, 0.4f, 0.2f, 0.05f}) {
    float now = fov(weight);
    EXPECT_LT(now, last) << weight;
    EXPECT_GT(now, last - (full - fov(0)) * 0.5f) << "no jump at " << weight;
    last = fov(weight);
  }
  const float alone = fov(0);
  EXPECT_LT(fov(0.01f) - alone, (full - alone) * 0.05f) << "a faint pull hardly holds the view open";
}

TEST_F(CameraRigTest, TheZoomStopsAtTheMaximumFieldOfView) {
  Member({-3000, 0}, 1, 40);
  Member({3000, 0}, 1, 40);
  for (float maximum : {80.f, 65.f}) {
    rig->maximumFOV = maximum;
    Frames(1);
    rig->SnapToTarget();
    EXPECT_FLOAT_EQ(camera->fieldOfView, maximum);
    EXPECT_NEAR(camera->transform()->position().x, 0, 1e-2);
    EXPECT_NEAR(camera->transform()->position().z, -rig->distance, 1e-3);
  }
  // With no member pulling the camera stays where it was left.
  Vec3 before = camera->transform()->position();
  for (auto& t : group->targets) t.weight = 0;
  Frames(10);
  EXPECT_EQ(camera->transform()->position(), before);
}

TEST_F(CameraRigTest, DampingFollowsSmoothlyAndSettlesOnTheFramedPose) {
  Object* player = Member({0, 0}, 1, 40);
  Frames(1);  // the first frame is a cut
  EXPECT_NEAR(camera->transform()->position().x, 0, 1e-3);
  player->transform.SetPosition(Vec2{200, 0});
  Frames(1);
  float x = camera->transform()->position().x;
  EXPECT_GT(x, 0);
  EXPECT_LT(x, 200 * 0.1f);  // a fraction of the way in one frame
  RealSeconds(3);
  EXPECT_NEAR(camera->transform()->position().x, 200, 0.5f);
  EXPECT_NEAR(camera->fieldOfView, rig->FramedPose().fieldOfView, 1e-2);
  // Paused game, paused camera.
  player->transform.SetPosition(Vec2{-200, 0});
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_NEAR(camera->transform()->position().x, 200, 0.5f);
  Time::SetTimeScale(1);
}

TEST_F(CameraRigTest, AShakePushesTheCameraByItsGainsAndSettlesBack) {
  Member({0, 0}, 1, 40);
  rig->damping = rig->zoomDamping = 0;
  Frames(2);
  const Vec3 rest = camera->transform()->position();
  auto* source = scene->CreateObject("Blast")->AddComponent<CameraImpulseSource>();
  for (float amplitude : {15.f, 2.f}) {
    SCOPED_TRACE(amplitude);
    source->amplitudeGain = amplitude;
    source->frequencyGain = 5;
    source->GenerateImpulse();
    float largest = 0;
    int turns = 0;
    float lastX = 0;
    for (int frame = 0; frame < 60; ++frame) {
      Frames(1);
      Vec2 off = (camera->transform()->position() - rest).xy();
      largest = std::max(largest, off.Length());
      if (frame > 0 && (off.x > 0) != (lastX > 0)) turns++;
      lastX = off.x;
      EXPECT_NEAR(camera->transform()->position().z, rest.z, 1e-4);
    }
    EXPECT_GT(largest, amplitude * 0.3f);
    EXPECT_LE(largest, amplitude * 1.0001f * std::sqrt(2.f));
    EXPECT_GE(turns, 3);  // shakes back and forth at about 5 per second
    EXPECT_EQ(camera->transform()->position(), rest);  // over after 0.6 s
    EXPECT_EQ(CameraImpulses::Of(*scene).activeCount(), 0u);
  }
}

TEST_F(CameraRigTest, ShakesWithNoCameraToAskForThemAreForgottenAsTheyEnd) {
  // A headless match has no camera; blast after blast must not pile up.
  scene->DestroyImmediate(camera->gameObject());
  camera = nullptr;
  rig = nullptr;
  auto* source = scene->CreateObject("Blast")->AddComponent<CameraImpulseSource>();
  for (int blast = 0; blast < 2000; ++blast) {
    source->GenerateImpulse();
    Frames(6);
  }
  EXPECT_LE(CameraImpulses::Of(*scene).activeCount(), 10u);
}

}  // namespace
