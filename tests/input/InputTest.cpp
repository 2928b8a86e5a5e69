// Devices into what the game reads: actions from keys and pads through the mapping,
// pointer press, drag and release, and the observable vibration.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/input/Input.h"

using namespace eng;

namespace {

// SDL's numbers: scancodes are the USB keyboard usage codes, pad controls SDL's
// game-controller enums. Both are fixed for SDL2.
constexpr int kA = 4, kD = 7, kJ = 13, kSpace = 44, kRight = 79, kLeft = 80, kLShift = 225;
constexpr int kPadA = 0, kPadX = 2, kPadLeftX = 0, kPadTriggerRight = 5;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override {
    Input::Reset();
    Haptics::Reset();
  }
};

TEST_F(InputTest, KeysAndPadButtonsPressHoldAndReleaseActions) {
  struct Case {
    void (*down)(int);
    void (*up)(int);
    int code;
  } cases[] = {{Input::KeyDown, Input::KeyUp, kSpace}, {Input::PadButtonDown, Input::PadButtonUp, kPadA}};
  for (const Case& k : cases) {
    Input::BeginFrame();
    k.down(k.code);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetButtonDown("Jump")) << "down lasts one frame";
    EXPECT_TRUE(Input::GetButton("Jump"));
    k.up(k.code);
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButtonDown("Fire")) << "other actions stay quiet";
  }
  // A tap inside one frame is both seen going down and going up.
  Input::BeginFrame();
  Input::KeyDown(kJ);
  Input::KeyUp(kJ);
  EXPECT_TRUE(Input::GetButtonDown("Fire"));
  EXPECT_TRUE(Input::GetButtonUp("Fire"));
  EXPECT_FALSE(Input::GetButton("Fire"));
}

TEST_F(InputTest, AxesAddKeysAndLetKeysWinOverTheStick) {
  struct Case {
    std::vector<int> keys;
    float stick;
    float moveX;
  } cases[] = {
      {{kA}, 0, -1},          {{kRight}, 0, 1},      {{kA, kD}, 0, 0},  // opposite keys cancel
      {{kLeft, kA}, 0, -1},   {{}, 0.7f, 0.7f},      {{}, -0.15f, 0},   // inside the dead zone
      {{kD}, -0.9f, 1},       {{}, 3, 1},                               // clamped
  };
  for (const Case& k : cases) {
    Input::Reset();
    for (int key : k.keys) Input::KeyDown(key);
    Input::PadAxis(kPadLeftX, k.stick);
    EXPECT_FLOAT_EQ(Input::GetAxis("MoveX"), k.moveX) << k.keys.size() << " keys, stick " << k.stick;
  }
  Input::PadAxis(kPadTriggerRight, 0.8f);
  EXPECT_TRUE(Input::GetButton("Fire")) << "a trigger pulled past half way holds its action";

  // A tap that went down and up within one frame pushes its axis for that frame only.
  Input::Reset();
  Input::BeginFrame();
  Input::KeyDown(kA);
  Input::KeyUp(kA);
  EXPECT_FLOAT_EQ(Input::GetAxis("MoveX"), 0);
  EXPECT_FLOAT_EQ(Input::GetAxisDown("MoveX"), -1);
  Input::BeginFrame();
  EXPECT_FLOAT_EQ(Input::GetAxisDown("MoveX"), 0);
}

TEST_F(InputTest, TheDefaultMappingReadsCleanly) { EXPECT_EQ(Input::LoadMapping(Input::DefaultMapping()), std::vector<std::string>{}); }

// A run without the controls file (headless, or a file gone missing) plays with the keys
// the shipped file names, the screens' Enter and Backspace included.
TEST_F(InputTest, TheDefaultMappingBindsTheKeysOfTheShippedFile) {
  const char* actions[] = {"MoveX", "MoveY", "Jump", "Fire", "PickUp", "Pause", "Confirm", "Back"};
  std::vector<std::vector<std::string>> defaults, shipped;
  Input::LoadMapping(Input::DefaultMapping());
  for (const char* a : actions) defaults.push_back(Input::KeyNames(a));
  ASSERT_TRUE(Input::LoadMappingFile(SILKBRAWL_CONTENT_DIR "/input/controls.txt").empty());
  for (const char* a : actions) shipped.push_back(Input::KeyNames(a));
  for (size_t i = 0; i < std::size(actions); ++i) {
    std::sort(defaults[i].begin(), defaults[i].end());
    std::sort(shipped[i].begin(), shipped[i].end());
    EXPECT_EQ(defaults[i], shipped[i]) << actions[i];
  }
}

TEST_F(InputTest, AMappingFileReplacesTheBindingsAndNamesItsBadLines) {
  auto problems = Input::LoadMapping(
      "# my keys\n"
      "Jump   key Left_Shift\n"
      "Dash   key NoSuchKey\n"
      "Dash   wheel up\n"
      "Fire   button x   # the pad too\n"
      "Slide  key D half\n"
      "Crouch\n"
      "\n");
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_EQ(problems[0].rfind("line 3:", 0), 0u) << problems[0];
  EXPECT_EQ(problems[1].rfind("line 4:", 0), 0u) << problems[1];
  EXPECT_EQ(problems[2].rfind("line 6:", 0), 0u) << problems[2];
  EXPECT_EQ(problems[3].rfind("line 7:", 0), 0u) << problems[3];
  Input::KeyDown(kLShift);
  Input::KeyDown(kSpace);
  Input::PadButtonDown(kPadX);
  EXPECT_TRUE(Input::GetButton("Jump"));
  EXPECT_TRUE(Input::GetButton("Fire"));
  Input::KeyUp(kLShift);
  EXPECT_FALSE(Input::GetButton("Jump")) << "Space is no longer bound";

  auto missing = Input::LoadMappingFile("/nonexistent/input.txt");
  EXPECT_EQ(missing.size(), 1u);
  Input::KeyDown(kLShift);
  Input::KeyDown(kSpace);
  EXPECT_TRUE(Input::GetButton("Jump")) << "back on the default mapping";
}

TEST_F(InputTest, PointersPressDragAndReleaseWithPixelPositions) {
  std::vector<PointerEvent> heard;
  auto sub = Input::onPointer().Subscribe([&](const PointerEvent& e) { heard.push_back(e); });
  Input::BeginFrame();
  Input::PointerMove(Input::kMousePointer, {5, 5});  // hovering is no drag
  Input::PointerDown(Input::kMousePointer, {10, 20});
  Input::PointerDown(Input::kMousePointer, {11, 21});  // a lost release: ignored
  Input::PointerMove(Input::kMousePointer, {15, 18});
  Input::PointerMove(Input::kMousePointer, {15, 18});  // no movement, no event
  Input::PointerDown(7, {600, 300});                    // a finger beside the mouse
  Input::PointerMove(7, {610, 300});
  Input::PointerUp(Input::kMousePointer, {16, 18});
  Input::PointerUp(Input::kMousePointer, {16, 18});  // not held any more

  struct Want {
    PointerPhase phase;
    int id;
    Vec2 at, delta;
  } want[] = {{PointerPhase::Press, Input::kMousePointer, {10, 20}, {}},
              {PointerPhase::Drag, Input::kMousePointer, {15, 18}, {5, -2}},
              {PointerPhase::Press, 7, {600, 300}, {}},
              {PointerPhase::Drag, 7, {610, 300}, {10, 0}},
              {PointerPhase::Release, Input::kMousePointer, {16, 18}, {}}};
  const auto& events = Input::pointerEvents();
  ASSERT_EQ(events.size(), std::size(want));
  ASSERT_EQ(heard.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(events[i].phase, want[i].phase) << i;
    EXPECT_EQ(events[i].pointerId, want[i].id) << i;
    EXPECT_EQ(events[i].position, want[i].at) << i;
    EXPECT_EQ(events[i].delta, want[i].delta) << i;
    EXPECT_EQ(heard[i].position, want[i].at) << i;
  }
  EXPECT_FALSE(Input::IsPointerDown(Input::kMousePointer));
  EXPECT_TRUE(Input::IsPointerDown(7));
  EXPECT_EQ(Input::PointerPosition(Input::kMousePointer), Vec2(16, 18));

  // Losing focus lets go of everything held; the next frame starts with no events.
  Input::KeyDown(kSpace);
  Input::ReleaseAll();
  EXPECT_FALSE(Input::IsPointerDown(7));
  EXPECT_EQ(Input::pointerEvents().back().phase, PointerPhase::Release);
  EXPECT_FALSE(Input::GetButton("Jump"));
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  Input::BeginFrame();
  EXPECT_TRUE(Input::pointerEvents().empty());
}

TEST_F(InputTest, VibrationDoesNothingButCanBeObserved) {
  int told = 0;
  Haptics::SetListener([&] { ++told; });
  Haptics::Vibrate();
  Haptics::Vibrate();
  EXPECT_EQ(Haptics::count(), 2);
  EXPECT_EQ(told, 2);
  Haptics::Reset();
  EXPECT_EQ(Haptics::count(), 0);
}

TEST_F(InputTest, AVibrationRumblesTheConnectedPadsAndWithoutOneIsOnlyCounted) {
  EXPECT_EQ(Haptics::Rumblers(), 0);
  Haptics::Vibrate();  // no pad: nothing to feel, nothing fails
  int rumbles = 0;
  Haptics::SetDevices([] { return 2; }, [&] { ++rumbles; });
  EXPECT_EQ(Haptics::Rumblers(), 2);
  Haptics::Vibrate();
  EXPECT_EQ(rumbles, 1) << "one call rumbles every pad at once";
  EXPECT_EQ(Haptics::count(), 2);
  Haptics::SetDevices({}, {});
  EXPECT_EQ(Haptics::Rumblers(), 0);
}

}  // namespace
