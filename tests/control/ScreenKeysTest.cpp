// The keys on a desktop: every widget names the key the mapping binds to it (and a
// remapped or unbound key shows as such), and Enter or Backspace press the match
// screens' buttons the way a click does, once a press and on one screen only.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "game/control/KeyHint.h"
#include "game/screens/ChooseWeaponPregameUI.h"
#include "game/screens/EndgameUI.h"
#include "game/screens/RevivalUI_Rewarded.h"
#include "game/screens/SponsorUI.h"
#include "support/TestScene.h"

namespace Input = eng::Input;

namespace {

const std::string kShipped = SILKBRAWL_CONTENT_DIR "/input/controls.txt";
constexpr int kReturn = 40, kBackspace = 42;

class ScreenKeysTest : public sbtest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Input::Reset();
    ASSERT_TRUE(Input::LoadMappingFile(kShipped).empty());
  }
  void TearDown() override {
    Input::Reset();
    SceneTest::TearDown();
  }
  // One frame with `key` pressed at its start (as the window loop delivers it).
  void Tap(int key) {
    Input::BeginFrame();
    Input::KeyDown(key);
    Frames(1);
    Input::BeginFrame();
    Input::KeyUp(key);
    Frames(1);
  }
};

TEST_F(ScreenKeysTest, HintsNameTheMappedKeysAndFollowARemap) {
  const std::pair<const char*, const char*> shipped[] = {
      {"Jump", "Space"}, {"Fire", "J"}, {"PickUp", "K"}, {"Confirm", "Enter"}, {"Back", "Backspace"}, {"Pause", "Esc"}};
  for (auto& [action, key] : shipped) EXPECT_EQ(sb::KeyHint::KeyName(action), key) << action;
  EXPECT_EQ(sb::KeyHint::MoveKeys(), "\u2190/A  \u2192/D  \u2191/W  \u2193/S");

  // A player's file that moves jump to W and leaves fire to the gamepad alone.
  Input::LoadMapping("Jump key W\nFire button x\n", true);
  EXPECT_EQ(sb::KeyHint::KeyName("Jump"), "W");
  EXPECT_EQ(sb::KeyHint::KeyName("Fire"), "");

  // On screen: the cap of an action without a key is not shown at all.
  auto hint = [&](const char* action) {
    eng::Object* backing = scene->CreateObject(std::string("Key ") + action);
    eng::Object* o = scene->CreateObject("Key Name", backing);
    auto* label = o->AddComponent<eng::ui::Label>();
    auto* h = o->AddComponent<sb::KeyHint>();
    h->action = action;
    h->backing = backing;
    return std::make_pair(label, backing);
  };
  auto [jumpLabel, jumpCap] = hint("Jump");
  auto [fireLabel, fireCap] = hint("Fire");
  Frames(1);
  EXPECT_EQ(jumpLabel->text, "W");
  EXPECT_TRUE(jumpCap->activeSelf());
  EXPECT_FALSE(fireCap->activeSelf());
}

TEST_F(ScreenKeysTest, EnterAndBackspacePressTheShownScreensButtonsOnceAPress) {
  auto* loadout = scene->CreateObject("Loadout")->AddComponent<sb::ChooseWeaponPregameUI>();
  auto* results = scene->CreateObject("Results")->AddComponent<sb::EndgameUI>();
  auto* revival = scene->CreateObject("Revival")->AddComponent<sb::RevivalUI_Rewarded>();
  auto* sponsor = scene->CreateObject("Sponsor")->AddComponent<sb::SponsorUI>();
  Frames(1);

  Tap(kReturn);  // nothing is shown: nothing happens
  EXPECT_EQ(results->timesShown, 0);

  int fights = 0;
  loadout->Show([&] { ++fights; });
  Tap(kReturn);
  Tap(kReturn);
  EXPECT_EQ(fights, 1) << "Enter presses Fight! once, and the screen is gone after it";
  EXPECT_FALSE(loadout->IsShow);

  int answers = 0;
  bool revived = true;
  revival->Show([&](bool r) {
    ++answers;
    revived = r;
  });
  Tap(kReturn);
  ASSERT_TRUE(sponsor->IsShow) << "Enter watches the video";
  Tap(kBackspace);
  EXPECT_FALSE(sponsor->IsShow) << "Backspace closes the video";
  EXPECT_TRUE(revival->IsShow) << "the Backspace that closed the video is no answer to the offer";
  EXPECT_EQ(answers, 0);
  Tap(kBackspace);
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(revived) << "Backspace says no thanks";

  results->SShow(false);
  Tap(kReturn);
  EXPECT_FALSE(results->IsShow) << "Enter continues from the results";
}

}  // namespace
