// The screen framework: how a screen shows and hides with its tween groups, the click
// guards (per screen and per button), the loading cover's simulated bar, the eased
// fills of the HUD and of the coin-and-gem display, and the keys on the screens.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UISprite.h"
#include "game/economy/UserData.h"
#include "game/screens/App.h"
#include "game/screens/ButtonCoinAndGemUI.h"
#include "game/screens/GameLoaderStart.h"
#include "game/screens/GameUI.h"
#include "game/screens/InGameUI.h"
#include "game/screens/LoadUIAsync.h"
#include "game/screens/ScreenNavigator.h"
#include "game/screens/SoundAndMusicController.h"
#include "game/screens/TabManagerUI.h"
#include "support/TestScene.h"

namespace {

using namespace eng;
using namespace eng::ui;

// A screen of the framework's own, with a show group of 0.3 s and a hide group of 0.2 s.
class PanelUI : public sb::GameUI<PanelUI> {};

// Builds small scenes by hand, moves them on and reads the screens' state back. Tweens, click
// guards and the loading cover are given real time to pass through RealSeconds or a measured loop,
// while the eased fills are counted in frames, because they close a share of the gap per frame.
// Input is static and outlives a scene, so it is reset on both sides of each test. Objects that
// read their fields when they come alive are switched off first, filled in, and then switched on.
class Framework : public sbtest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Input::Reset();
    Audio::SetContentRoot(SILKBRAWL_CONTENT_DIR);
  }
  void TearDown() override {
    Input::Reset();
    SceneTest::TearDown();
  }

  // A screen whose group fades in over 0.3 s and out over 0.2 s.
  PanelUI* TweenedScreen() {
    Object* o = scene->CreateObject("Panel UI");
    auto* screen = o->AddComponent<PanelUI>();
    Object* group = scene->CreateObject("Group");
    group->AddComponent<UISprite>();
    auto* in = group->AddComponent<TweenAlpha>();
    in->from = 0, in->to = 1, in->duration = 0.3f, in->tweenGroup = 1;
    // Both tweens start disabled so that neither fades the group before its manager plays it.
    in->SetEnabled(false);
    auto* out = group->AddComponent<TweenAlpha>();
    out->from = 1, out->to = 0, out->duration = 0.2f, out->tweenGroup = 2;
    out->SetEnabled(false);
    auto* show = o->AddComponent<sb::TweenManager>();
    show->targets = group, show->group = 1;
    // Collect takes no arguments, so targets and group have to be set before it is called.
    show->Collect();
    auto* hide = o->AddComponent<sb::TweenManager>();
    hide->targets = group, hide->group = 2;
    hide->Collect();
    screen->_group = group;
    screen->_tweenManagerSHOW = show;
    screen->_tweenManagerHIDE = hide;
    group->SetActive(false);
    return screen;
  }
  // Plays are counted only by the null audio backend. With any other the count stays 0, and the
  // tests that expect one click more would fail.
  int Clicks() const { return Audio::null() ? Audio::null()->PlayCount("click") : 0; }
  void Tap(int scancode) {
    Input::BeginFrame();
    Input::KeyDown(scancode);
    Frames(1);
    Input::BeginFrame();
    Input::KeyUp(scancode);
    Frames(1);
  }
};

TEST_F(Framework, AScreenShowsOnceAndAHideInTheShowJumpsItToItsEndThenFadesOut) {
  PanelUI* screen = TweenedScreen();
  Object* group = screen->_group.get();
  screen->SShow();
  EXPECT_TRUE(screen->IsShow);
  EXPECT_TRUE(group->activeSelf());
  RealSeconds(0.1);
  screen->SShow();  // a second show while the first plays does nothing
  // TweenedScreen adds the fade in first, so index 0 is the show's tween and not the hide's.
  auto* in = group->GetComponents<TweenAlpha>()[0];
  EXPECT_LT(in->factor(), 0.5f) << "the show started over";
  screen->HHide();
  EXPECT_FALSE(screen->IsShow) << "counts as hidden from the start of the hide";
  EXPECT_FLOAT_EQ(in->factor(), 1.f) << "the show jumped to its end";
  EXPECT_TRUE(group->activeSelf()) << "the group stays on until the hide ends";
  RealSeconds(0.25);
  EXPECT_FALSE(group->activeSelf());

  // A show in the middle of a hide keeps the group on when the hide would have ended.
  screen->SShow();
  RealSeconds(0.35);
  screen->HHide();
  RealSeconds(0.1);
  screen->SShow();
  // 0.4 s outlasts both the 0.1 s left of the broken-off hide and the full 0.3 s of the new show,
  // so a hide still running on would have switched the group off by now.
  RealSeconds(0.4);
  EXPECT_TRUE(screen->IsShow);
  EXPECT_TRUE(group->activeSelf());
}

TEST_F(Framework, TheStartActionDecidesWhetherAScreenBeginsShown) {
  for (sb::StartAction start : {sb::StartAction::Show, sb::StartAction::Hide}) {
    // A fresh scene for each start action. The assignment destroys the previous scene, so the
    // current scene has to be pointed at the new one before anything else uses it.
    scene = std::make_unique<Scene>("Test");
    Scene::SetCurrent(scene.get());
    Object* o = scene->CreateObject("Panel UI");
    // The object stays off while the start action and the group are filled in, so the screen comes
    // alive with both in place. The checks follow the activation directly, with no frame between.
    o->SetActive(false);
    auto* screen = o->AddComponent<PanelUI>();
    screen->_startAction = start;
    screen->_group = scene->CreateObject("Group");
    o->SetActive(true);
    EXPECT_EQ(screen->IsShow, start == sb::StartAction::Show);
    EXPECT_EQ(screen->_group->activeSelf(), start == sb::StartAction::Show);
  }
}

TEST_F(Framework, AScreenTakesOneClickInHalfASecondAndOnlyThatOneSounds) {
  scene->CreateObject("Sound")->AddComponent<sb::SoundAndMusicController>();
  auto* screen = scene->CreateObject("Panel UI")->AddComponent<PanelUI>();
  Frames(1);
  const int before = Clicks();
  EXPECT_TRUE(screen->CanClick()) << "the first click, however early";
  RealSeconds(0.3);
  EXPECT_FALSE(screen->CanClick());
  EXPECT_EQ(Clicks(), before + 1) << "a refused click makes no sound";
  RealSeconds(0.3);  // 0.6 s after the first
  // This is 0.6 s after the accepted click but only 0.3 s after the refused one, so a refusal must
  // not start the half second again.
  EXPECT_TRUE(screen->CanClick());
  EXPECT_EQ(Clicks(), before + 2);
}

TEST_F(Framework, EachButtonIsGuardedOnItsOwnForHalfASecond) {
  auto* app = scene->CreateObject("App")->AddComponent<sb::App>();
  // The two ints serve as distinct addresses, each standing for a button.
  int a = 0, b = 0;
  EXPECT_TRUE(app->CanClick(&a));
  RealSeconds(0.2);
  EXPECT_FALSE(app->CanClick(&a)) << "the same button within 0.5 s";
  EXPECT_TRUE(app->CanClick(&b)) << "another button is not held back";
  RealSeconds(0.35);
  // At 0.55 s the first button is free, although its refused press was only 0.35 s ago. The second
  // was accepted at 0.2 s and is held until 0.7 s.
  EXPECT_TRUE(app->CanClick(&a));
  EXPECT_FALSE(app->CanClick(&b));

  // Tabs go through the same guard: a second press of a tab within the half second is
  // lost, another tab's is not.
  auto tab = [&](const char* name) {
    Object* o = scene->CreateObject(name);
    auto* t = o->AddComponent<sb::ButtonTabUI>();
    t->activeButton = scene->CreateObject(std::string(name) + " Highlight", o);
    return t;
  };
  sb::ButtonTabUI* first = tab("First");
  sb::ButtonTabUI* second = tab("Second");
  Object* firstPage = scene->CreateObject("First Page");
  Object* secondPage = scene->CreateObject("Second Page");
  Object* tabs = scene->CreateObject("Tabs");
  // The manager opens its first tab when it comes alive, so the list of tabs has to be filled in
  // before that.
  tabs->SetActive(false);
  auto* manager = tabs->AddComponent<sb::TabManagerUI>();
  manager->tabs = {{first, {firstPage}}, {second, {secondPage}}};
  tabs->SetActive(true);
  EXPECT_TRUE(firstPage->activeSelf());
  EXPECT_FALSE(secondPage->activeSelf()) << "the first tab opens on its own";
  // Lets the half second run out for anything the opening itself may have counted as a press.
  RealSeconds(0.6);
  second->ClickThis();
  EXPECT_TRUE(secondPage->activeSelf());
  EXPECT_FALSE(firstPage->activeSelf());
  EXPECT_TRUE(second->activeButton->activeSelf());
  EXPECT_FALSE(first->activeButton->activeSelf());
  // Comes right after the second tab's press and is still accepted, since each tab has its own
  // half second.
  first->ClickThis();
  EXPECT_TRUE(firstPage->activeSelf());
  second->ClickThis();  // 0 s after its last press
  EXPECT_TRUE(firstPage->activeSelf());
}

TEST_F(Framework, TheCoverFillsInAboutItsTimeOfRealTimeAndAZeroTimeEndsAtOnce) {
  auto* cover = scene->CreateObject("Loading")->AddComponent<sb::LoadUIAsync>();
  Frames(1);
  // Paused: the cover runs on real time all the same.
  Time::SetTimeScale(0);
  const float start = Time::realtimeSinceStartup();
  cover->FakeShow(0.3f);
  EXPECT_TRUE(cover->IsShow);
  EXPECT_EQ(cover->progress, 0.f);
  int frames = 0;
  // The cap on frames turns a cover that never finishes into a failed check instead of an endless
  // loop.
  while (cover->IsShow && frames < 300) {
    Frames(1);
    ++frames;
  }
  const float took = Time::realtimeSinceStartup() - start;
  EXPECT_FALSE(cover->IsShow);
  EXPECT_EQ(cover->progress, 1.f);
  // The cover may take 0.2 s plus half to twice the time asked for, with 0.05 s of slack at either
  // end: for 0.3 s that is 0.3 s to 0.85 s.
  EXPECT_GE(took, 0.2f + 0.3f / 2 - 0.05f);
  EXPECT_LE(took, 0.2f + 0.3f * 2 + 0.05f);

  // 0 or less: shown full and gone at once, never a bar that cannot fill.
  for (float time : {0.f, -1.f}) {
    cover->FakeShow(time);
    // No frame runs between the call and this check, so the cover has to be gone by the time
    // FakeShow returns.
    EXPECT_FALSE(cover->IsShow) << time;
    EXPECT_EQ(cover->progress, 1.f);
  }
  // The time scale is static and would leave later tests paused. The checks above are all EXPECT,
  // which do not leave the test early, so this line is reached even when one fails.
  Time::SetTimeScale(1);
}

TEST_F(Framework, TheHudBarClosesFivePercentOfTheGapAFrameAndAnInstantTargetHolds) {
  Object* o = scene->CreateObject("Bar");
  auto* sprite = o->AddComponent<UISprite>();
  auto* bar = o->AddComponent<sb::FillTargetUI>();
  bar->_sprite = sprite;
  bar->SetTarget(0.5f, false);
  Frames(1);
  // 5 percent of the gap of 0.5 is 0.025; the next frame adds 5 percent of the remaining 0.475,
  // which makes 0.04875.
  EXPECT_NEAR(bar->_current, 0.025f, 1e-6f);
  Frames(1);
  EXPECT_NEAR(bar->_current, 0.04875f, 1e-6f);
  bar->SetTarget(0.8f, true);
  // Checked before any frame runs: an instant target reaches the sprite within the call.
  EXPECT_FLOAT_EQ(sprite->fillAmount, 0.8f);
  Frames(1);
  EXPECT_FLOAT_EQ(bar->_current, 0.8f) << "the next frame eases on from where the instant target put it";
  EXPECT_FLOAT_EQ(sprite->fillAmount, 0.8f);
  bar->SetTarget(3, false);
  Frames(600);
  EXPECT_FLOAT_EQ(sprite->fillAmount, 1.f) << "never more than full";
  bar->SetTarget(-2, true);
  EXPECT_FLOAT_EQ(sprite->fillAmount, 0.f) << "never less than empty";
}

TEST_F(Framework, TheCoinsCountUpAFifthOfTheGapAFrameAndSnapWhenNear) {
  sb::UserData& save = sb::UserData::Of(*scene);
  save.SetCoin(1000);
  save.SetGem(40);
  auto* wallet = scene->CreateObject("Wallet")->AddComponent<sb::ButtonCoinAndGemUI>();
  Frames(1);
  EXPECT_FLOAT_EQ(wallet->currentCoin, 1000) << "starts at the balance at once";
  save.SetCoin(2000);
  save.SetGem(52);
  std::vector<float> shown;
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    shown.push_back(wallet->currentCoin);
  }
  // Each frame adds a fifth of what is left: 1000 + 200 = 1200, then 160 of 800 makes 1360, then
  // 128 of 640 makes 1488.
  EXPECT_NEAR(shown[0], 1200, 0.01f);
  EXPECT_NEAR(shown[1], 1360, 0.01f);
  EXPECT_NEAR(shown[2], 1488, 0.01f);
  // The gap of 512 shrinks to 0.8 of itself each frame and is under 10 after 18 more frames, so 60
  // are plenty.
  for (int i = 0; i < 60 && wallet->currentCoin != 2000; ++i) {
    float before = wallet->currentCoin;
    Frames(1);
    if (wallet->currentCoin != 2000) {
      // A frame that did not land on 2000 must have begun at least 10 short of it.
      EXPECT_GE(2000 - before, 10) << "it snaps once within 10";
    }
  }
  EXPECT_EQ(wallet->currentCoin, 2000);
  EXPECT_EQ(wallet->currentGem, 52) << "gems snap within 5";
  // A gap of 8 gems is too wide to snap, so a fifth of it, 1.6, is added to 44; a gap of 4 goes
  // straight to 52.
  EXPECT_EQ(sb::ButtonCoinAndGemUI::Ease(44, 52, sb::ButtonCoinAndGemUI::kGemSnap), 45.6f);
  EXPECT_EQ(sb::ButtonCoinAndGemUI::Ease(48, 52, sb::ButtonCoinAndGemUI::kGemSnap), 52.f);
}

TEST_F(Framework, ASecondStartLoaderGoesAndStartsNoSecondSequence) {
  auto* loader = scene->CreateObject("Loader")->AddComponent<sb::GameLoaderStart>();
  Frames(1);
  auto* again = scene->CreateObject("Loader Again")->AddComponent<sb::GameLoaderStart>();
  Object* second = again->gameObject();
  // The Ref turns empty when its object is destroyed, while the plain pointer would dangle, so
  // only the Ref can be asked afterwards.
  Ref<Object> secondRef = second;
  Frames(2);
  EXPECT_FALSE(secondRef) << "the second loader destroyed itself";
  EXPECT_EQ(sb::GameLoaderStart::gInstance(), loader);
  EXPECT_EQ(loader->sequencesStarted, 1);
}

}  // namespace
