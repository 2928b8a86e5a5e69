// The match's screens pressed as a player presses them: the views the game builds, clicked
// at their buttons' place through the scene's pointer input.
#include "match/MatchFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UIInput.h"
#include "game/screens/SponsorUI.h"
#include "game/services/AdsBridge.h"

namespace match_test {
namespace {

class QuickMatchButtons : public MatchTest {
 protected:
  sb::SponsorUI* sponsor = nullptr;
  eng::ui::Canvas* screens = nullptr;
  mutable int quits = 0;

  // The screens' views as the game builds them, with the quick match's Quit.
  sb::MenuSceneOptions MenuOptions() const override {
    sb::MenuSceneOptions o = MatchTest::MenuOptions();
    o.view = true;
    o.controls = false;
    o.sponsor = true;
    o.homeCaption = "Quit";
    o.onQuit = [this] { ++quits; };
    return o;
  }
  void SetUp() override {
    eng::ui::Canvas::SetScreenSize(1280, 720);
    MatchTest::SetUp();
    sponsor = menu.sponsor;
    screens = results->btnContinue->GetComponent<eng::ui::UIRect>()->canvas();
    Frames(1);
  }

  // A click at the middle of the button, as the window sees it.
  void Press(eng::ui::Button* button) {
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << button->gameObject()->name << " is not on screen";
    auto* rect = button->GetComponent<eng::ui::UIRect>();
    eng::Vec2 px = screens->CanvasToWindow(rect->CanvasBounds().Center());
    auto& input = eng::ui::UIInput::Of(*scene);
    input.PointerDown(px);
    Frames(1);
    input.PointerUp(px);
    Frames(1);
  }
  void DieAndGetTheOffer() {
    game->PlayPlay();
    ASSERT_TRUE(RunUntil([&] { return loadout->IsShow; }, 10));
    Frames(1);
    Press(loadout->btnFight.get());
    EXPECT_FALSE(loadout->IsShow);
    RealSeconds(3.1);
    ASSERT_TRUE(game->player);
    EXPECT_FALSE(game->player->IsFreeze()) << "the fight did not start";
    Kill(game->player.get(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return revival->IsShow; }, 2));
    Frames(1);
  }
};

TEST_F(QuickMatchButtons, FightNoThanksThenContinueStartsTheNextMatchAndQuitQuits) {
  DieAndGetTheOffer();
  Press(revival->btnNoThanks.get());
  ASSERT_TRUE(RunUntil([&] { return results->IsShow; }, 4));
  ASSERT_TRUE(RunUntil([&] { return results->ButtonsShown(); }, 4)) << "the buttons come after the count-up";
  Frames(1);
  EXPECT_TRUE(results->bannerLose->activeSelf());
  EXPECT_FALSE(results->bannerWin->activeSelf());
  Press(results->btnContinue.get());
  EXPECT_FALSE(results->IsShow);
  ASSERT_TRUE(RunUntil([&] { return loadout->IsShow; }, 10)) << "no next match";
  EXPECT_EQ(quits, 0);

  Frames(1);
  Press(loadout->btnFight.get());
  RealSeconds(3.1);
  Kill(game->player.get(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return revival->IsShow; }, 2));
  revival->ClickNoThanks();
  ASSERT_TRUE(RunUntil([&] { return results->IsShow; }, 4));
  ASSERT_TRUE(RunUntil([&] { return results->ButtonsShown(); }, 4));
  Frames(1);
  Press(results->btnHome.get());
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(results->IsShow);
}

TEST_F(QuickMatchButtons, WatchPlaysTheSponsorAndCloseLeavesTheOfferOpen) {
  DieAndGetTheOffer();
  Press(revival->btnWatchVideo.get());
  ASSERT_TRUE(sponsor->IsShow);
  Frames(1);
  Press(sponsor->btnClose.get());
  EXPECT_FALSE(sponsor->IsShow);
  EXPECT_TRUE(revival->IsShow);
  // Held weakly: the revived creature may be made where the dead one's memory was.
  eng::Ref<sb::SpiderController> dead = game->player.get();
  // A break closed early is answered a moment later (a late reward would still count);
  // until then no other is shown.
  RealSeconds(sb::AdsBridge::kLateRewardSeconds + 0.1);
  Press(revival->btnWatchVideo.get());
  ASSERT_TRUE(RunUntil([&] { return !sponsor->IsShow; }, sponsor->duration + 1));
  EXPECT_FALSE(revival->IsShow);
  ASSERT_TRUE(RunUntil([&] { return game->player && game->player.get() != dead.get(); }, 2)) << "not revived";
}

}  // namespace
}  // namespace match_test
