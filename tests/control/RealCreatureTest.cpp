// The shipped creature, its hand and its vacuum steered through the controls: keys walk
// and jump it, the pick-up key arms the hand and the vacuum, and switching control off
// stops it where it is.
#include "creature/CreatureFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Canvas.h"
#include "game/control/InputController.h"
#include "game/screens/ControlsLayout.h"
#include "game/weapons/PickUpVacuum.h"
#include "game/weapons/WeaponManager.h"

namespace {

enum Key { kD = 7, kK = 14, kSpace = 44 };

class RealCreatureTest : public creature_test::CreatureScene {
 protected:
  // The base SetUp comes first because the rest builds on its scene. Control is switched on last,
  // once the widgets exist and the creature is known to have both its hand and its vacuum.
  void SetUp() override {
    CreatureScene::SetUp();
    eng::Input::Reset();
    eng::ui::Canvas::SetScreenSize(1920, 1080);
    eng::Object* ui = scene.CreateObject("UI");
    ui->AddComponent<eng::ui::Canvas>();
    controller = sb::ControlsLayout::Build(ui);
    Floor();
    spider = Standing();
    hand = spider->weaponManager;
    vacuum = spider->gameObject()->GetComponentInChildren<sb::PickUpVacuum>();
    ASSERT_TRUE(hand && vacuum) << "the creature template carries its hand and vacuum";
    controller->EnableController(spider);
  }
  void TearDown() override {
    eng::Input::Reset();
    CreatureScene::TearDown();
  }
  // BeginFrame runs after the scene's frame, so a key pressed just before this call is seen by a
  // scene frame before the input moves on. A frame lasts one fixed step, so Steps(1) frames make
  // up a second.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      scene.Frame(eng::Time::kFixedDeltaTime);
      eng::Input::BeginFrame();
    }
  }
  float X() const { return spider->GetPosition().x; }

  sb::InputController* controller = nullptr;
  sb::SpiderController* spider = nullptr;
  sb::WeaponManager* hand = nullptr;
  sb::PickUpVacuum* vacuum = nullptr;
};

TEST_F(RealCreatureTest, KeysWalkAndJumpTheCreatureAndPickUpArmsItsHand) {
  float start = X();
  eng::Input::KeyDown(kD);
  Frames(Steps(1));
  EXPECT_EQ(spider->GetMoveDirection(), (eng::Vec2{1, 0}));
  EXPECT_GT(X(), start + 20) << "a second of walking right";
  eng::Input::KeyUp(kD);
  Frames(1);
  EXPECT_EQ(spider->GetMoveDirection(), (eng::Vec2{0, 0}));

  // Taken after the walk, so that the jump is measured from where the creature now stands.
  float floorHeight = spider->GetPosition().y;
  eng::Input::KeyDown(kSpace);
  Frames(Steps(0.3f));
  eng::Input::KeyUp(kSpace);
  // The key is already up, but no frame has run since, so this is the height reached after 0.3
  // seconds of holding it.
  EXPECT_GT(spider->GetPosition().y, floorHeight + 5) << "in the air";

  eng::Input::KeyDown(kK);
  Frames(2);
  EXPECT_TRUE(hand->tryingToPickupWeapon);
  EXPECT_TRUE(vacuum->tryingToVacuum());
  eng::Input::KeyUp(kK);
  Frames(2);
  EXPECT_FALSE(hand->tryingToPickupWeapon);
  EXPECT_FALSE(vacuum->tryingToVacuum());
}

TEST_F(RealCreatureTest, SwitchingControlOffMidWalkStopsTheCreature) {
  eng::Input::KeyDown(kD);
  Frames(Steps(0.5f));
  // D stays down to the end of the test: the direction must become zero because control went off,
  // not because the key was let go.
  controller->DisableController();
  Frames(Steps(0.5f));
  EXPECT_EQ(spider->GetMoveDirection(), (eng::Vec2{0, 0}));
}

}  // namespace
