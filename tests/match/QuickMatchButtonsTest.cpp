// The match's screens pressed as a player presses them: each screen's view on a canvas
// over the play canvas, clicked at its buttons' place through the scene's pointer input.
#include "match/MatchFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UIInput.h"
#include "game/screens/SponsorUI.h"

namespace match_test {
namespace {

class QuickMatchButtons : public MatchTest {
 protected:
  sb::SponsorUI* sponsor = nullptr;
  eng::ui::Canvas* screens = nullptr;
  int quits = 0;

  void SetUp() override {
    MatchTest::SetUp();
    eng::ui::Canvas::SetScreenSize(1280, 720);
    sponsor = scene->CreateObject("Sponsor")->AddComponent<sb::SponsorUI>();
    eng::Object* play = scene->CreateObject("Play Canvas");
    play->AddComponent<eng::ui::Canvas>();
    hud->BuildView(play);
    eng::Object* top = scene->CreateObject("Screens Canvas");
    screens = top->AddComponent<eng::ui::Canvas>();
    screens->sortOrder = 10;
    loadout->BuildView(top);
    revival->BuildView(top);
    results->BuildView(top, "Quit");
    results->onQuit = [this] { ++quits; };
    eng::Object* over = scene->CreateObject("Sponsor Canvas");
    over->AddComponent<eng::ui::Canvas>()->sortOrder = 20;
    sponsor->BuildView(over);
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
    ASSERT_TRUE(RunUntil([&] { return loadout->isShow; }, 10));
    Frames(1);
    Press(loadout->btnFight.get());
    EXPECT_FALSE(loadout->isShow);
    RealSeconds(3.1);
    ASSERT_TRUE(game->player);
    EXPECT_FALSE(game->player->IsFreeze()) << "the fight did not start";
    Kill(game->player.get(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return revival->isShow; }, 2));
    Frames(1);
  }
};

TEST_F(QuickMatchButtons, FightNoThanksThenContinueStartsTheNextMatchAndQuitQuits) {
  DieAndGetTheOffer();
  Press(revival->btnNoThanks.get());
  ASSERT_TRUE(RunUntil([&] { return results->isShow; }, 4));
  Frames(1);
  EXPECT_TRUE(results->bannerLose->activeSelf());
  EXPECT_FALSE(results->bannerWin->activeSelf());
  Press(results->btnContinue.get());
  EXPECT_FALSE(results->isShow);
  ASSERT_TRUE(RunUntil([&] { return loadout->isShow; }, 10)) << "no next match";
  EXPECT_EQ(quits, 0);

  Frames(1);
  Press(loadout->btnFight.get());
  RealSeconds(3.1);
  Kill(game->player.get(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return revival->isShow; }, 2));
  revival->ClickNoThanks();
  ASSERT_TRUE(RunUntil([&] { return results->isShow; }, 4));
  Frames(1);
  Press(results->btnHome.get());
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(results->isShow);
}

TEST_F(QuickMatchButtons, WatchPlaysTheSponsorAndCloseLeavesTheOfferOpen) {
  DieAndGetTheOffer();
  Press(revival->btnWatchVideo.get());
  ASSERT_TRUE(sponsor->isShow);
  Frames(1);
  Press(sponsor->btnClose.get());
  EXPECT_FALSE(sponsor->isShow);
  EXPECT_TRUE(revival->isShow);
  eng::Ref<sb::SpiderController> dead = game->player;  // empties when it goes
  Press(revival->btnWatchVideo.get());
  ASSERT_TRUE(RunUntil([&] { return !sponsor->isShow; }, sponsor->duration + 1));
  EXPECT_FALSE(revival->isShow);
  ASSERT_TRUE(RunUntil([&] { return game->player && !dead; }, 2)) << "not revived";
}

}  // namespace
}  // namespace match_test
