// What the fight's camera frames: the whole level at the start, the player, and the
// enemies near enough to matter; the player's widest-view preference; and members
// dropping out when their enemies are gone.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UISprite.h"  // the slider's parts
#include "game/arena/FollowTransform.h"
#include "game/control/AcquireCameraTargets.h"
#include "game/control/CameraController.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/UserData.h"
#include "game/match/MatchControls.h"
#include "storage/TempDir.h"
#include "support/TestScene.h"

using eng::Vec2;
using eng::Vec3;
using sb::CameraController;

namespace {

// Tests drive the controller directly and read back what it leaves in a target group, a virtual
// camera and the store. This fixture builds the group by hand, with the anchor as member 0 and the
// follow point as member 1, so tests find these two by index and sub targets from index 2 on.
// Changes to weights and followed positions show only after frames have run, while the overview,
// loadout view and widest-view calls are checked at once. The second fixture takes the match's own
// rig instead and judges the resulting view by its height in world units.
class CameraControllerTest : public sbtest::SceneTest {
 protected:
  // The store is opened before UserData is installed on it. The order of the AddMember calls
  // matters: the tests expect the anchor at index 0 with weight 0, so it has no pull until the
  // overview is enabled, and the follow point at index 1 with weight 1 and radius 40.
  void SetUp() override {
    SceneTest::SetUp();
    store.Open(dir.path());
    sb::UserData::Install(*scene, store);
    eng::Object* cam = scene->CreateObject("Main Camera");
    camera = cam->AddComponent<eng::Camera>();
    camera->pixelWidth = 1920;
    camera->pixelHeight = 1080;
    vcam = cam->AddComponent<eng::VirtualCamera>();
    eng::Object* rig = scene->CreateObject("Rig");
    group = rig->AddComponent<eng::CameraTargetGroup>();
    vcam->follow = group;
    anchor = scene->CreateObject("Anchor", rig);
    follow = scene->CreateObject("Follow", rig);
    group->AddMember(anchor, 0, 10);
    group->AddMember(follow, 1, 40);
    player = scene->CreateObject("Player Body");
    player->transform.SetPosition(Vec2{100, 50});
  }
  // The scene goes first because UserData was installed in it with this store; closing the store
  // earlier would leave the scene holding a closed one while it is torn down.
  void TearDown() override {
    SceneTest::TearDown();
    store.Close();
  }
  // Made switched off and woken with its fields in place, as a scene loads it.
  CameraController* MakeController(eng::ui::Slider* slider = nullptr) {
    eng::Object* o = scene->CreateObject("Camera Controller");
    o->SetActive(false);
    auto* c = o->AddComponent<CameraController>();
    c->uiSliderCameraFOV = slider;
    c->AnchorPoint000 = anchor;
    c->_targetGroup = group;
    c->followTransform = follow->AddComponent<sb::FollowTransform>();
    c->_virtualCamera = vcam;
    // Waking is when the stored widest view is read and applied, so a test that wants a saved
    // value must write it before calling MakeController.
    o->SetActive(true);
    return c;
  }
  eng::Object* Enemy(const std::string& name, Vec2 at) {
    eng::Object* e = scene->CreateObject(name);
    e->transform.SetPosition(at);
    return e;
  }

  // Members are destroyed in reverse order, so keep the directory declared above the store that is
  // opened inside it.
  TempDir dir;
  eng::Storage store;
  eng::Camera* camera = nullptr;
  eng::VirtualCamera* vcam = nullptr;
  eng::CameraTargetGroup* group = nullptr;
  eng::Object *anchor = nullptr, *follow = nullptr, *player = nullptr;
};

TEST_F(CameraControllerTest, AnEnemysPullFadesFromTwoHundredToFourHundredUnitsFromThePlayer) {
  CameraController* c = MakeController();
  c->SetMainTarget(player);
  struct Case {
    float distance;
    // Each direction has length 1, so multiplying by the distance places the enemy exactly that
    // far away: (-0.6, 0.8) times 300 is (-180, 240), which is 300 long.
    Vec2 direction;
    // Full pull is 0.8 up to 200 units, then it falls in a straight line to 0 at 400: at 300 it is
    // 0.8 x (400 - 300) / 200 = 0.4.
    float weight;
  };
  const Case cases[] = {
      {150, {1, 0}, 0.8f}, {200, {0, 1}, 0.8f}, {300, {-0.6f, 0.8f}, 0.4f}, {400, {0, -1}, 0}, {450, {1, 0}, 0},
  };
  for (const Case& k : cases) c->AddSubTarget(Enemy("Enemy", player->transform.position().xy() + k.direction * k.distance), 40);
  Frames(2);  // the follow point reaches the player at the end of the first
  ASSERT_EQ(group->targets.size(), 2 + std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_NEAR(group->targets[2 + i].weight, cases[i].weight, 1e-5f) << cases[i].distance << " units";
    EXPECT_FLOAT_EQ(group->targets[2 + i].radius, 40);
  }
  EXPECT_FLOAT_EQ(group->targets[0].weight, 0) << "the overview is not a sub target";
  EXPECT_FLOAT_EQ(group->targets[1].weight, 1) << "nor is the player";

  // The pull follows the player as it moves.
  player->transform.SetPosition(player->transform.position().xy() + Vec2{150, 0});  // 300 from the first enemy
  Frames(2);
  EXPECT_NEAR(group->targets[2].weight, 0.8f, 1e-5f) << "now on top of it";
}

TEST_F(CameraControllerTest, TheOverviewKeepsTheWholeLevelInViewUntilItIsLeft) {
  CameraController* c = MakeController();
  struct Case {
    Vec3 size;
    float radius;
  };
  // On 1920 x 1080: max(width x 0.5625 x 7/15, height x 7/15).
  const Case cases[] = {{{200, 100, 0}, 52.5f}, {{100, 300, 0}, 140}, {{600, 400, 0}, 186.66667f}};
  // The larger of the two results wins. For 200 x 100 the width gives 52.5 against 46.7 from the
  // height; for 100 x 300 the height gives 140 against 26.25. Calling again without leaving the
  // overview replaces the earlier radius and centre.
  for (const Case& k : cases) {
    c->EnableOverviewCamera(sb::Bounds{{30, -20, 0}, k.size});
    EXPECT_NEAR(group->targets[0].radius, k.radius, 1e-3f) << k.size.x << " x " << k.size.y;
    // Against the follow point's weight of 1, a weight of 100 lets the anchor dominate the
    // framing.
    EXPECT_FLOAT_EQ(group->targets[0].weight, 100);
    EXPECT_EQ(anchor->transform.position(), (Vec3{30, -20, 0}));
  }
  c->DisableOverviewCamera();
  EXPECT_FLOAT_EQ(group->targets[0].weight, 0);
}

TEST_F(CameraControllerTest, TheLoadoutViewSitsAQuarterFromTheLeftWithTheCreatureClose) {
  CameraController* c = MakeController();
  c->EnableChooseWeaponView();
  EXPECT_FLOAT_EQ(vcam->screenX, 0.25f);
  EXPECT_FLOAT_EQ(group->targets[1].radius, 20);
  // Leaving must restore both the centred 0.5 and the follow point's radius of 40, or the fight
  // would keep the loadout's framing.
  c->DisableChooseWeaponsView();
  EXPECT_FLOAT_EQ(vcam->screenX, 0.5f);
  EXPECT_FLOAT_EQ(group->targets[1].radius, 40);
}

TEST_F(CameraControllerTest, TheWidestViewPreferenceIsClampedStoredAndApplied) {
  CameraController* c = MakeController();
  EXPECT_FLOAT_EQ(vcam->maximumFOV, 65) << "no preference yet: 0.25";
  // The fallback of -1 is outside the allowed range, so a missing key can't pass for a stored
  // preference.
  EXPECT_FLOAT_EQ(store.GetFloat(sb::SaveKeys::CameraFOV, -1), 0.25f) << "written back";
  struct Case {
    float value, stored, maxFov;
  };
  // Values are clamped to 0.001 to 1 before being stored, and the widest view is 60 + 20 x the
  // stored value: 0 becomes 0.001 and gives 60.02, 1.5 becomes 1 and gives 80.
  const Case cases[] = {{0, 0.001f, 60.02f}, {1.5f, 1, 80}, {0.5f, 0.5f, 70}, {-3, 0.001f, 60.02f}};
  for (const Case& k : cases) {
    c->SetCameraFOV(k.value);
    EXPECT_FLOAT_EQ(store.GetFloat(sb::SaveKeys::CameraFOV, -1), k.stored) << k.value;
    EXPECT_NEAR(vcam->maximumFOV, k.maxFov, 1e-4f) << k.value;
  }
}

TEST_F(CameraControllerTest, ASavedPreferenceIsAppliedWhenTheControllerWakesAndTheSliderChangesIt) {
  store.SetFloat(sb::SaveKeys::CameraFOV, 0.75f);
  auto* slider = scene->CreateObject("FOV Slider")->AddComponent<eng::ui::Slider>();
  MakeController(slider);
  EXPECT_FLOAT_EQ(vcam->maximumFOV, 75);
  EXPECT_FLOAT_EQ(slider->value, 0.75f) << "the slider shows the preference";

  // Nothing calls the controller here: moving the slider alone has to reach both the camera and
  // the store.
  slider->Set(0.5f);
  EXPECT_FLOAT_EQ(vcam->maximumFOV, 70);
  EXPECT_FLOAT_EQ(store.GetFloat(sb::SaveKeys::CameraFOV, -1), 0.5f);
}

TEST_F(CameraControllerTest, ADestroyedEnemyLeavesTheGroupTheNextFrameAndTheOthersMoveDown) {
  CameraController* c = MakeController();
  c->SetMainTarget(player);
  eng::Object* a = Enemy("A", {120, 50});
  eng::Object* b = Enemy("B", {140, 50});
  eng::Object* d = Enemy("D", {160, 50});
  for (eng::Object* e : {a, b, d}) c->AddSubTarget(e, 40);
  Frames(1);
  scene->Destroy(b);
  // Destruction takes effect at the end of a frame, so the controller can drop the member only in
  // the following one; that is why two frames run before the size is checked.
  Frames(1);  // gone at the end of this frame
  Frames(1);
  ASSERT_EQ(group->targets.size(), 4u);
  EXPECT_EQ(group->targets[2].target.get(), a);
  EXPECT_EQ(group->targets[3].target.get(), d);
  EXPECT_EQ(group->targets[0].target.get(), anchor);
  EXPECT_EQ(group->targets[1].target.get(), follow);
}

TEST_F(CameraControllerTest, TheFollowPointRidesOnTheMainTarget) {
  CameraController* c = MakeController();
  c->SetMainTarget(player);
  Frames(1);
  EXPECT_EQ(follow->transform.position(), player->transform.position());
  player->transform.SetPosition(Vec2{-40, 7});
  Frames(1);
  EXPECT_EQ(follow->transform.position(), player->transform.position()) << "by the end of the frame";
}

TEST_F(CameraControllerTest, ExtraTargetsTakeTheFirstFreeMemberFromTheFourthForAWhile) {
  auto* extra = scene->CreateObject("Extra Targets")->AddComponent<sb::AcquireCameraTargets>();
  extra->targetGroup = group;
  // Empty members are made up front because AddSubTarget fills existing ones and doesn't grow the
  // group.
  for (int i = 0; i < 4; ++i) group->AddMember(nullptr, 0.5f, 5);  // members 2 to 5; 4 and 5 are free
  eng::Object* busy = Enemy("Busy", {});
  group->targets[2].target = busy;
  eng::Object* blast = Enemy("Blast", {});
  eng::Object* drop = Enemy("Drop", {});
  eng::Object* third = Enemy("Third", {});

  extra->AddSubTarget(blast, 1);
  // If the repeat took a second member, the blast would also fill member 5 and the drop would find
  // no room.
  extra->AddSubTarget(blast, 1);  // already there
  extra->AddSubTarget(drop, 100);
  extra->AddSubTarget(third, 100);  // no member left
  EXPECT_EQ(group->targets[4].target.get(), blast);
  EXPECT_FLOAT_EQ(group->targets[4].radius, 0);
  EXPECT_FLOAT_EQ(group->targets[4].weight, 0.5f) << "the weight stays";
  EXPECT_EQ(group->targets[5].target.get(), drop);
  EXPECT_FALSE(group->targets[3].target) << "members below the fourth are not used";

  extra->SetRadius(drop, 12);
  EXPECT_FLOAT_EQ(group->targets[5].radius, 12);
  // The second argument of AddSubTarget is a time in seconds: 1.1 real seconds outlast the blast's
  // 1 but not the drop's 100.
  RealSeconds(1.1);
  EXPECT_FALSE(group->targets[4].target) << "cleared after its time";
  EXPECT_EQ(group->targets[5].target.get(), drop) << "kept until removed";
  extra->RemoveSubTarget(drop);
  EXPECT_FALSE(group->targets[5].target);
}

}  // namespace

namespace {

// The match's own rig on a 1280 x 720 window: the player's creature is never blown up
// past 200 pixels across, at the widest view the player has by default it is still about
// 80, and the overview of the biggest arena holds all of it.
class MatchCameraTest : public sbtest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    controller = sb::MatchControls::BuildCameraRig(*scene);
    vcam = controller->_virtualCamera.get();
    player = scene->CreateObject("Player Body");
    controller->SetMainTarget(player);
    Frames(1);
  }
  // How wide the creature shows, in pixels of the 720-pixel-high window.
  float CreaturePixels() const {
    float fov = vcam->FramedPose().fieldOfView;
    // The field of view is the vertical angle, so half of it gives half the visible height at the
    // camera's distance. Dividing 720 by that height gives pixels per world unit: a view 360 units
    // high shows 2 pixels for each unit.
    float height = 2 * vcam->distance * std::tan(fov * 0.5f * eng::kDeg2Rad);
    return CameraController::kCreatureWidth * 720 / height;
  }
  CameraController* controller = nullptr;
  eng::VirtualCamera* vcam = nullptr;
  eng::Object* player = nullptr;
};

TEST_F(MatchCameraTest, ThePlayersCreatureShowsEightyToTwoHundredPixelsAcross) {
  ASSERT_NE(vcam, nullptr);
  // CreaturePixels has 720 written into it, so its results mean nothing at another window height.
  ASSERT_EQ(vcam->drivenCamera()->pixelHeight, 720);
  controller->DisableChooseWeaponsView();
  EXPECT_LE(CreaturePixels(), 200.5f) << "alone";
  EXPECT_GE(CreaturePixels(), 80.f);
  controller->EnableChooseWeaponView();
  EXPECT_LE(CreaturePixels(), 200.5f) << "on the loadout screen";
  controller->DisableChooseWeaponsView();
  // Enemies near and far spread the view up to the widest the player likes.
  std::vector<eng::Object*> enemies;
  // Enemies stay in the group as the loop goes on, so the last pass frames all five. With the
  // sideways offset the distance from the origin is about 1.054 x d, from 63 up to 411 units.
  for (float d : {60.f, 180.f, 250.f, 320.f, 390.f}) {
    eng::Object* e = scene->CreateObject("enemy");
    e->transform.SetPosition(Vec2{d, d / 3});
    controller->AddSubTarget(e, 40);
    Frames(1);
    SCOPED_TRACE(d);
    EXPECT_GE(CreaturePixels(), 78.f);
    EXPECT_LE(CreaturePixels(), 200.5f);
  }
}

TEST_F(MatchCameraTest, TheOverviewHoldsTheBiggestArenaAndGivesTheViewBack) {
  // Taken before the overview, so the last check compares with the rig's own limit rather than a
  // fixed number.
  const float before = vcam->maximumFOV;
  const sb::Bounds level{{0, 0, 0}, {600, 360, 0}};
  controller->EnableOverviewCamera(level);
  Frames(1);
  eng::Camera* cam = vcam->drivenCamera();
  float fov = vcam->FramedPose().fieldOfView;
  float height = 2 * vcam->distance * std::tan(fov * 0.5f * eng::kDeg2Rad);
  EXPECT_GE(height, level.size.y);
  // Both sides need checking since either can be the tighter one. At 16:9 a width of 600 needs a
  // height of 337.5, so here the level's height of 360 decides, and it gives a width of 640.
  EXPECT_GE(height * cam->aspect(), level.size.x);
  controller->DisableOverviewCamera();
  EXPECT_FLOAT_EQ(vcam->maximumFOV, before);
}

}  // namespace
