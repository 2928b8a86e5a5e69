#include "UIFixture.h"

#include "engine/ui/TweenGroup.h"
#include "engine/ui/UISprite.h"

using eng::Vec3;
using namespace eng::ui;

namespace uitest {
namespace {

// A panel that slides in (delay 0.1 + 0.1 s) and fades in (0.5 s): one show group.
class TweenTest : public UIFixture {
 protected:
  TweenTest() {
    panel = Add<UISprite>("Panel", {}, {100, 100});
    slide = panel->gameObject()->AddComponent<TweenPosition>();
    slide->from = {0, -400, 0};
    slide->to = {0, 0, 0};
    slide->delay = 0.1f;
    slide->duration = 0.1f;
    fade = panel->gameObject()->AddComponent<TweenAlpha>();
    fade->from = 0;
    fade->to = 1;
    fade->duration = 0.5f;
    // An idle tween of another group under the same object is left alone.
    other = panel->gameObject()->AddComponent<TweenScale>();
    other->tweenGroup = 1;
    other->to = {2, 2, 2};
    other->SetEnabled(false);
    group = root->AddComponent<TweenGroup>();
    group->targets = panel->gameObject();
    scene.Frame(0.05);
  }
  float y() const { return panel->transform()->localPosition().y; }
  UISprite* panel = nullptr;
  TweenPosition* slide = nullptr;
  TweenAlpha* fade = nullptr;
  TweenScale* other = nullptr;
  TweenGroup* group = nullptr;
};

TEST_F(TweenTest, AGroupFinishesWithItsLongestTweenOnRealTime) {
  for (float timeScale : {1.f, 0.f}) {
    SCOPED_TRACE(timeScale);
    eng::Time::SetTimeScale(timeScale);
    int finished = 0;
    ASSERT_EQ(group->tweens().size(), 2u);
    EXPECT_FLOAT_EQ(group->Duration(), 0.5f);
    group->Play([&] { finished++; });
    EXPECT_TRUE(group->animating());
    EXPECT_FLOAT_EQ(y(), -400);  // at the start at once
    Run(0.15);
    EXPECT_NEAR(y(), -200, 1e-3);  // halfway through the slide, after its delay
    Run(0.05);
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_FALSE(slide->enabled());  // done
    Run(0.25);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(group->animating());
    Run(0.05);  // 0.5 s of real time since the play
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(group->animating());
    EXPECT_FLOAT_EQ(panel->alpha(), 1);
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1);
    Run(1);
    EXPECT_EQ(finished, 1);
  }
}

TEST_F(TweenTest, ReversePlayEndsAtTheStart) {
  int ends = 0;
  auto sub = fade->onFinished.Subscribe([&] { ends++; });
  fade->PlayForward();
  fade->ResetToBeginning();
  Run(0.5);
  EXPECT_FLOAT_EQ(panel->alpha(), 1);
  fade->PlayReverse();
  Run(0.25);
  EXPECT_NEAR(panel->alpha(), 0.5f, 1e-3);
  Run(0.25);
  EXPECT_FLOAT_EQ(panel->alpha(), 0);
  EXPECT_FALSE(fade->enabled());
  EXPECT_EQ(ends, 2);
  // Reset in reverse means back to its end; Finish jumps to where the direction ends.
  fade->ResetToBeginning();
  EXPECT_FLOAT_EQ(panel->alpha(), 1);
  fade->Finish();
  EXPECT_FLOAT_EQ(panel->alpha(), 0);
  EXPECT_EQ(ends, 2);
}

TEST_F(TweenTest, StoppingOrResettingAGroupEndsThePlayUnannounced) {
  int finished = 0;
  group->stopAction = TweenStopAction::Disable;
  group->Play([&] { finished++; });
  Run(0.1);
  group->StopPlay();
  EXPECT_FLOAT_EQ(y(), 0);
  EXPECT_FLOAT_EQ(panel->alpha(), 1);
  EXPECT_FALSE(group->animating());
  group->ResetToBeginning();
  EXPECT_FLOAT_EQ(y(), -400);
  EXPECT_FLOAT_EQ(panel->alpha(), 0);
  Run(1);
  EXPECT_FLOAT_EQ(y(), -400);  // reset does not play
  EXPECT_EQ(finished, 0);
  // A new play replaces a running one; at its end the tweens' object is switched off.
  group->Play([&] { finished += 10; });
  Run(0.3);
  group->Play([&] { finished++; });
  Run(0.45);
  EXPECT_EQ(finished, 0);
  Run(0.05);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(TweenTest, CurvesShapeTheWayAndStylesRepeat) {
  slide->delay = 0;
  slide->duration = 1;
  slide->curve = eng::AnimationCurve::Linear(0, 0, 1, 2);  // overshoots to twice the way
  slide->style = TweenStyle::PingPong;
  slide->PlayForward();
  slide->ResetToBeginning();
  Run(0.5);
  EXPECT_NEAR(y(), 0, 1e-2);
  Run(1.0);  // out to the end and half way back
  EXPECT_NEAR(y(), 0, 1e-2);
  EXPECT_FALSE(slide->forward());
  Run(0.5);
  EXPECT_NEAR(y(), -400, 1e-2);
  EXPECT_TRUE(slide->enabled());  // ping-pong never ends

  fade->style = TweenStyle::Loop;
  fade->PlayForward();
  fade->ResetToBeginning();
  Run(0.6);
  EXPECT_NEAR(panel->alpha(), 0.2f, 1e-2);
}

}  // namespace
}  // namespace uitest
