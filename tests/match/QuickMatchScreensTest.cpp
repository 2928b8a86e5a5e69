// The quick match's screens on the real match: the revival offer's video is the sponsor
// screen, which revives only when watched to the end; the HUD's bar follows the points.
#include "match/MatchFixture.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "game/screens/SponsorUI.h"

namespace match_test {
namespace {

class QuickMatchScreens : public MatchTest {
 protected:
  sb::SponsorUI* sponsor = nullptr;
  sb::MenuSceneOptions MenuOptions() const override {
    sb::MenuSceneOptions o = MatchTest::MenuOptions();
    o.sponsor = true;
    return o;
  }
  void SetUp() override {
    MatchTest::SetUp();
    sponsor = menu.sponsor;
  }
  void DieAndGetTheOffer() {
    StartFight();
    Kill(game->player.get(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return revival->IsShow; }, 2));
  }
  bool Logged(const char* event) const {
    auto events = Events();
    return std::find(events.begin(), events.end(), event) != events.end();
  }
};

TEST_F(QuickMatchScreens, AVideoWatchedToTheEndRevivesEvenPastTheOffersOwnCountdown) {
  DieAndGetTheOffer();
  // Held weakly: the revived creature may be made where the dead one's memory was.
  eng::Ref<sb::SpiderController> dead = game->player.get();
  revival->ClickWatchVideo();
  ASSERT_TRUE(sponsor->IsShow);
  sponsor->duration = revival->timeCount + 2;  // longer than the offer's own time
  RealSeconds(revival->timeCount + 1);
  EXPECT_TRUE(revival->IsShow) << "the offer ran out under the video the player chose to watch";
  EXPECT_FALSE(results->IsShow);
  revival->ClickWatchVideo();  // a second video while one plays is not shown
  ASSERT_TRUE(RunUntil([&] { return !sponsor->IsShow; }, 2));
  EXPECT_FALSE(revival->IsShow);
  ASSERT_TRUE(RunUntil([&] { return game->player && game->player.get() != dead.get() && !game->player->IsFreeze(); }, 3));
  EXPECT_TRUE(Logged("Rewarded_Revival"));
  EXPECT_TRUE(Logged("show_rewarded_done"));
}

TEST_F(QuickMatchScreens, AClosedVideoGrantsNothingAndTheOfferRunsOutAsBefore) {
  DieAndGetTheOffer();
  revival->ClickWatchVideo();
  RealSeconds(1);
  sponsor->ClickClose();
  EXPECT_FALSE(sponsor->IsShow);
  EXPECT_TRUE(revival->IsShow) << "closing the video is not an answer to the offer";
  ASSERT_TRUE(RunUntil([&] { return results->IsShow; }, revival->timeCount + 4));
  EXPECT_FALSE(results->isWin);
  EXPECT_FALSE(Logged("Rewarded_Revival"));
}

TEST_F(QuickMatchScreens, TheHudViewShowsTheLevelAndEasesTheBarTowardsThePoints) {
  eng::Object* canvas = scene->CreateObject("Canvas");
  canvas->AddComponent<eng::ui::Canvas>();
  hud->BuildView(canvas);
  StartFight();
  EXPECT_TRUE(hud->_group->activeSelf());
  EXPECT_EQ(hud->lblCurrentLevel->text, "Level 1");
  game->SetCurrentMatchPoint(game->TargetPoint() / 2);
  Frames(1);
  EXPECT_NEAR(hud->progressBar->_current, 0.025f, 1e-4f);
  game->SetCurrentMatchPoint(game->TargetPoint() * 3);
  Frames(600);
  EXPECT_FLOAT_EQ(hud->progressBar->_current, 1.f) << "never more than full";
}

}  // namespace
}  // namespace match_test
