// The way in, headless, as the command line plays it: the splash, the loading screen and
// the menu; a match started by pressing Play; the settings changed and stored; the
// presses that name what is not there; the calendar the game is told to start on.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/render/Picture.h"
#include "support/ReturningPlayer.h"
#include "support/WindowSession.h"

namespace fs = std::filesystem;

namespace {

struct Result {
  int code;
  std::string output;
};

Result Shell(const std::string& cmd) {
  Result r{-1, ""};
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class FrontDoor : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("silkbrawl-front-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // A player who has had the tutorial; the first start of all has a test of its own.
  void SetUp() override { ASSERT_TRUE(sbtest::MarkTutorialPlayed(dir)); }
  void TearDown() override { fs::remove_all(dir); }
  Result Game(const std::string& args) {
    return Shell(std::string(SILKBRAWL_EXE) + " --headless --data-dir '" + dir.string() + "' " + args);
  }
};

// The strongest colour channel at a pixel, or -1 when none stands out.
int Strongest(const eng::Picture& p, int x, int y) {
  const eng::Rgba& c = p.at(x, y);
  int best = 0;
  for (int i = 1; i < 3; ++i)
    if (c[i] > c[best]) best = i;
  for (int i = 0; i < 3; ++i)
    if (i != best && c[best] < c[i] + 30) return -1;
  return best;
}

TEST_F(FrontDoor, APlainStartShowsTheSplashThenTheMenuWithItsButtons) {
  Result splash = Game("--frames 120 --screenshot '" + (dir / "splash.png").string() + "'");
  ASSERT_EQ(splash.code, 0) << splash.output;
  // The day's first start offers the daily reward over the menu; the buttons come once it
  // is claimed.
  Result menu = Game("--frames 900 --press DailyRewardUI/Claim@9 --screenshot '" + (dir / "menu.png").string() + "'");
  ASSERT_EQ(menu.code, 0) << menu.output;
  EXPECT_NE(menu.output.find("Show Button Menu"), std::string::npos) << menu.output;

  auto first = eng::LoadPicture((dir / "splash.png").string());
  auto last = eng::LoadPicture((dir / "menu.png").string());
  ASSERT_TRUE(first && last);
  // The splash: the gold of BRAWL in the name, in the middle of the screen.
  EXPECT_EQ(Strongest(*first, 780, 455), 0) << "no name on the splash";
  // The menu: the green Play button, and the tiles under it.
  EXPECT_EQ(Strongest(*last, 700, 350), 1) << "no Play button";
  EXPECT_EQ(Strongest(*last, 618, 455), 2) << "no Missions tile";
}

// The very first start: the tutorial before the menu, its prompt naming the player's key;
// Esc's offer taken, the flag is stored without the tutorial's coins and the menu follows
// with the day's reward; the next start goes straight to the menu.
class FirstStart : public FrontDoor {
 protected:
  void SetUp() override { fs::create_directories(dir); }
};

TEST_F(FirstStart, TheTutorialComesFirstAndSkippingItStoresTheFlagWithoutItsCoins) {
  if (!sbtest::ToolInstalled("sqlite3")) GTEST_SKIP() << "sqlite3 is not installed";
  Result r = Game("--press TutorialUI/Skip@9 --press TutorialSkipUI/Skip@9.5 --press DailyRewardUI/Claim@10.5 --seconds 11");
  ASSERT_EQ(r.code, 0) << r.output;
  for (const char* said : {"Start tutorial", "tutorial: 1 / 6  Move", "tutorial: skipped", "Show Button Menu"})
    EXPECT_NE(r.output.find(said), std::string::npos) << said << " in\n" << r.output;
  EXPECT_EQ(r.output.find("tutorial: completed"), std::string::npos) << r.output;
  auto value = [&](const char* key) {
    return Shell("sqlite3 '" + (dir / "store.db").string() + "' \"select value from kv where key = '" + key + "'\"").output;
  };
  EXPECT_EQ(value("IsPlayTutorial"), "1\n");
  // The day's reward alone: the tutorial's 1000 were not paid.
  const size_t paid = r.output.find("daily reward: ");
  ASSERT_NE(paid, std::string::npos) << r.output;
  const std::string reward = r.output.substr(paid + 14, r.output.find(' ', paid + 14) - paid - 14);
  EXPECT_EQ(value("Coin"), reward + "\n");

  Result again = Game("--seconds 9");
  EXPECT_EQ(again.output.find("Start tutorial"), std::string::npos) << again.output;
}

TEST_F(FrontDoor, ClaimingTheDailyRewardThenPressingPlayPlaysIntoAMatch) {
  Result r = Game("--seed 3 --press DailyRewardUI/Claim@8 --press MenuUI/Play@9 --seconds 40");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("press: MenuUI/Play at 9.00 s"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("match: loadout"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("match: fight"), std::string::npos) << r.output;
}

TEST_F(FrontDoor, TheGraphicsLevelChangedInTheSettingsIsStored) {
  if (!sbtest::ToolInstalled("sqlite3")) GTEST_SKIP() << "sqlite3 is not installed";
  Result r = Game("--press DailyRewardUI/Claim@8 --press MenuUI/Settings@9 --press SettingUI/GraphicsNext@10 --seconds 11");
  ASSERT_EQ(r.code, 0) << r.output;
  Result stored = Shell("sqlite3 '" + (dir / "store.db").string() + "' \"select value from kv where key = 'Graphic'\"");
  EXPECT_EQ(stored.output, "2\n") << r.output;
}

TEST_F(FrontDoor, APressOfAScreenOrButtonThatIsNotThereIsAnErrorNamingIt) {
  struct Case {
    const char* press;
    const char* names;   // what is missing
    const char* offers;  // what there is instead
  };
  const Case cases[] = {{"NoSuchUI/Play@8", "no screen NoSuchUI", "MenuUI"},
                        {"MenuUI/Jump@8", "MenuUI has no Jump", "Play"},
                        {"SettingUI/Louder@8", "SettingUI has no Louder", "GraphicsNext"}};
  for (const Case& c : cases) {
    Result r = Game(std::string("--press ") + c.press + " --seconds 12");
    EXPECT_EQ(r.code, 2) << c.press;
    EXPECT_NE(r.output.find(c.names), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.offers), std::string::npos) << r.output;
  }
  // A button that is there but out of reach is pressed no more than a player could.
  Result hidden = Game("--press SettingUI/Home@8 --seconds 9");
  EXPECT_EQ(hidden.code, 0) << hidden.output;
  EXPECT_NE(hidden.output.find("SettingUI/Home at 8.00 s: not on screen now"), std::string::npos) << hidden.output;
}

TEST_F(FrontDoor, TheCalendarStartsWhereTheClockOptionSays) {
  Result late = Game("--clock 2025-03-30T10:00 --seconds 9");
  EXPECT_EQ(late.code, 0) << late.output;
  EXPECT_NE(late.output.find("season pass is locked"), std::string::npos) << late.output;
  Result early = Game("--clock 2025-03-10T10:00 --seconds 9");
  EXPECT_EQ(early.code, 0) << early.output;
  EXPECT_EQ(early.output.find("season pass is locked"), std::string::npos) << early.output;
}

}  // namespace
