// The buttons reach the creature, its hand and its vacuum only while control is on;
// switching control off halts the creature and lets go of the trigger. Keys, a gamepad
// and the mouse press the same operations, so they obey the same switch. A mouse moving
// in the window aims the held weapon at its pointer until it rests.
#include <algorithm>
#include <functional>

#include "control/ControlFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/AlphaGroup.h"
#include "game/economy/UserData.h"

using namespace controltest;
using eng::Vec2;

namespace {

class InputControllerTest : public ControlFixture {};

TEST_F(InputControllerTest, ButtonOperationsPassOnOnlyWhileControlIsOn) {
  using Op = void (*)(sb::InputController&);
  struct Case {
    const char* name;
    bool control;
    bool withVacuum;
    Op op;
    Calls expected;
  };
  const Case cases[] = {
      {"jump", true, true, [](sb::InputController& i) { i.PressJump(); }, {"jump+"}},
      {"jump released", true, true, [](sb::InputController& i) { i.ReleaseJump(); }, {"jump-"}},
      {"fire", true, true, [](sb::InputController& i) { i.PressFire(); }, {"fire+"}},
      {"fire released", true, true, [](sb::InputController& i) { i.ReleaseFire(); }, {"fire-"}},
      {"pick-up: the hand, then the vacuum", true, true, [](sb::InputController& i) { i.PressPickUp(); }, {"equip+", "vacuum+"}},
      {"pick-up released", true, true, [](sb::InputController& i) { i.ReleasePickUp(); }, {"equip-", "vacuum-"}},
      {"pick-up without a vacuum still reaches the hand", true, false, [](sb::InputController& i) { i.PressPickUp(); }, {"equip+"}},
      {"pick-up released without a vacuum: not even the hand", true, false, [](sb::InputController& i) { i.ReleasePickUp(); }, {}},
      {"jump while control is off", false, true, [](sb::InputController& i) { i.PressJump(); }, {}},
      {"fire while control is off", false, true, [](sb::InputController& i) { i.PressFire(); }, {}},
      {"fire released while control is off", false, true, [](sb::InputController& i) { i.ReleaseFire(); }, {}},
      {"pick-up while control is off", false, true, [](sb::InputController& i) { i.PressPickUp(); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vacuum->gameObject()->SetActive(c.withVacuum);
    controller->EnableController(spider);
    if (!c.control) controller->DisableController();
    calls.clear();
    c.op(*controller);
    EXPECT_EQ(calls, c.expected);
    vacuum->gameObject()->SetActive(true);
  }
}

TEST_F(InputControllerTest, SwitchingControlOffHaltsTheCreatureAndLetsGoOfAHeldTrigger) {
  Enable();
  input->PointerDown(Centre(Named("UI/Controls/Fire Button")));  // the fire button held
  Frame();
  ASSERT_EQ(calls, (Calls{"fire+"}));
  calls.clear();

  controller->DisableController();
  EXPECT_EQ(calls, (Calls{Move({0, 0}), "fire-"}));
  EXPECT_FALSE(controller->canControl());
}

TEST_F(InputControllerTest, TheWidgetsComeWithControlAndGoWithIt) {
  const char* widgets[] = {"UI/Controls/Joystick Area", "UI/Controls/Jump Button", "UI/Controls/Fire Button",
                           "UI/Controls/PickUp Button"};
  for (const char* w : widgets) EXPECT_FALSE(Named(w)->activeInHierarchy()) << w << " before any creature";
  // A press where the jump button will be reaches nothing while it is hidden.
  Vec2 jumpAt = Centre(Named("UI/Controls/Jump Button"));
  input->PointerDown(jumpAt);
  input->PointerUp(jumpAt);
  EXPECT_TRUE(calls.empty());

  controller->EnableController(spider);
  Frame(30);  // half a second: the show has played out
  for (const char* w : widgets) {
    EXPECT_TRUE(Named(w)->activeInHierarchy()) << w;
    EXPECT_FLOAT_EQ(Named(w)->GetComponent<eng::ui::AlphaGroup>()->alpha, 1) << w;
  }
  input->PointerDown(jumpAt);
  input->PointerUp(jumpAt);
  EXPECT_EQ(calls, (Calls{"jump+", "jump-"}));

  controller->DisableController();
  Frame(30);
  for (const char* w : widgets) EXPECT_FALSE(Named(w)->activeInHierarchy()) << w << " after control went off";

  // Back on before the hide has finished: the widgets stay.
  controller->EnableController(spider);
  Frame(2);
  controller->DisableController();
  Frame(2);
  controller->EnableController(spider);
  Frame(30);
  for (const char* w : widgets) EXPECT_TRUE(Named(w)->activeInHierarchy()) << w << " after a quick off and on";
}

TEST_F(InputControllerTest, KeysAndAGamepadPressTheSameOperations) {
  struct Case {
    const char* name;
    std::function<void()> press, release;
    Calls expected;
  };
  const Case cases[] = {
      {"Space jumps", [] { eng::Input::KeyDown(kSpace); }, [] { eng::Input::KeyUp(kSpace); }, {"jump+", "jump-"}},
      {"J fires", [] { eng::Input::KeyDown(kJ); }, [] { eng::Input::KeyUp(kJ); }, {"fire+", "fire-"}},
      {"K picks up", [] { eng::Input::KeyDown(kK); }, [] { eng::Input::KeyUp(kK); },
       {"equip+", "vacuum+", "equip-", "vacuum-"}},
      {"the gamepad's a jumps", [] { eng::Input::PadButtonDown(kPadA); }, [] { eng::Input::PadButtonUp(kPadA); },
       {"jump+", "jump-"}},
      {"the right trigger fires", [] { eng::Input::PadAxis(kRightTrigger, 1); },
       [] { eng::Input::PadAxis(kRightTrigger, 0); }, {"fire+", "fire-"}},
      {"the gamepad's b picks up", [] { eng::Input::PadButtonDown(kPadB); }, [] { eng::Input::PadButtonUp(kPadB); },
       {"equip+", "vacuum+", "equip-", "vacuum-"}},
  };
  Enable();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    c.press();
    Frame(3);  // held: pressed once, not every frame
    c.release();
    Frame(3);
    EXPECT_EQ(calls, c.expected);
  }
  controller->DisableController();
  Frame(30);
  calls.clear();
  for (const Case& c : cases) {
    c.press();
    Frame();
    c.release();
    Frame();
  }
  EXPECT_TRUE(calls.empty()) << "keys pressed with control off reached " << calls.front();
}

TEST_F(InputControllerTest, AKeyTappedWithinOneFrameStillPressesAndReleases) {
  Enable();
  eng::Input::KeyDown(kSpace);
  eng::Input::KeyUp(kSpace);
  Frame(2);
  EXPECT_EQ(calls, (Calls{"jump+", "jump-"}));
}

TEST_F(InputControllerTest, TheLeftMouseButtonFiresBesideTheStickButAFingerThereDoesNot) {
  Enable();
  Vec2 beside = Px({300, 200});  // the right half, away from the buttons
  input->PointerDown(beside, eng::Input::kMousePointer);
  Frame();
  input->PointerUp(beside, eng::Input::kMousePointer);
  EXPECT_EQ(calls, (Calls{"fire+", "fire-"}));

  calls.clear();
  input->PointerDown(beside, 7);  // a finger
  input->PointerUp(beside, 7);
  EXPECT_TRUE(calls.empty());

  // On the stick's side the mouse holds the stick and does not fire.
  Vec2 stickSide = Px({-300, 0});
  input->PointerDown(stickSide, eng::Input::kMousePointer);
  Frame();
  input->PointerUp(stickSide, eng::Input::kMousePointer);
  for (const std::string& c : calls) EXPECT_NE(c, "fire+");
}

TEST_F(InputControllerTest, EscapeAsksForTheSettingsOnce) {
  Enable();
  int asked = 0;
  auto sub = controller->GetComponent<sb::DesktopControls>()->OnSettings.Subscribe([&] { ++asked; });
  eng::Input::KeyDown(kEscape);
  Frame(5);
  eng::Input::KeyUp(kEscape);
  Frame();
  EXPECT_EQ(asked, 1);
}

class MouseAimTest : public ControlFixture {
 protected:
  MouseAimTest() {
    eng::Object* cam = scene.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.SetPosition(eng::Vec3{20, 10, -250});
    camera = cam->AddComponent<eng::Camera>();
    // As the render system sets it: the fixture's window.
    camera->pixelWidth = 1920;
    camera->pixelHeight = 1080;
  }
  int AimCalls() const { return static_cast<int>(std::count(calls.begin(), calls.end(), std::string("aim at"))); }
  eng::Camera* camera = nullptr;
};

TEST_F(MouseAimTest, APointerMovingInTheWindowAimsTheWeaponUntilItRests) {
  Enable();
  Frame(5);
  EXPECT_EQ(AimCalls(), 0) << "keys and pads: the creature aims by itself";

  const Vec2 px{1500, 200};  // of 1920 x 1080: up and to the right
  eng::Input::PointerMove(eng::Input::kMousePointer, px);
  Frame();
  ASSERT_EQ(AimCalls(), 1);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "no auto aim"), calls.end()) << "the creature's own aiming pauses";
  Vec2 world = camera->ScreenToWorldPoint(px);
  EXPECT_NEAR(hand->aimedAt.back().x, world.x, 1e-3f);
  EXPECT_NEAR(hand->aimedAt.back().y, world.y, 1e-3f);
  EXPECT_GT(world.x, 20.f) << "right of the screen's middle, right of the camera";
  EXPECT_GT(world.y, 10.f) << "above it";

  // It keeps to the pointer while it rests a little, then lets the creature aim again.
  calls.clear();
  Frame(static_cast<int>(sb::DesktopControls::kPointerRest * 60) - 5);
  EXPECT_GT(AimCalls(), 60);
  Frame(10);
  calls.clear();
  Frame(30);
  EXPECT_EQ(AimCalls(), 0);
  // Moved again, it aims again; out of the window, never.
  eng::Input::PointerMove(eng::Input::kMousePointer, {300, 500});
  Frame();
  EXPECT_EQ(AimCalls(), 1);
  calls.clear();
  eng::Input::PointerLeft(eng::Input::kMousePointer);
  Frame(3);
  EXPECT_EQ(AimCalls(), 0);
  // Control off: the pointer aims at nothing.
  controller->DisableController();
  eng::Input::PointerMove(eng::Input::kMousePointer, {320, 240});
  Frame(3);
  EXPECT_EQ(AimCalls(), 0);
}

TEST_F(MouseAimTest, WithTheSettingTheWeaponKeepsToAPointerAtRest) {
  sb::UserData::Of(scene).SetMouseAimAlways(true);
  Enable();
  eng::Input::PointerMove(eng::Input::kMousePointer, {640, 100});
  Frame(static_cast<int>(sb::DesktopControls::kPointerRest * 60) * 3);
  calls.clear();
  Frame(10);
  EXPECT_EQ(AimCalls(), 10);
}

}  // namespace
