// Spending from the command line, as a player at the keys would: with 5000 coins stored,
// presses buy a hat in the shop, the store lists it owned and the coins fell by its
// price, and the next match is fought in it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "support/ReturningPlayer.h"
#include "support/WindowSession.h"

namespace fs = std::filesystem;

namespace {

std::string Shell(const std::string& cmd, int* code = nullptr) {
  std::string out;
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf{};
  while (fgets(buf.data(), buf.size(), p)) out += buf.data();
  int status = pclose(p);
  if (code) *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

TEST(SpendingPress, AHatBoughtWithPressesIsOwnedPaidForAndWornInTheNextMatch) {
  if (!sbtest::ToolInstalled("sqlite3")) GTEST_SKIP() << "sqlite3 is not installed";
  const fs::path dir = fs::temp_directory_path() / ("silkbrawl-spend-" + std::to_string(getpid()));
  ASSERT_TRUE(sbtest::MarkTutorialPlayed(dir));  // a returning player: the menu comes up
  const std::string game = std::string(SILKBRAWL_EXE) + " --headless --data-dir '" + dir.string() + "' ";
  const std::string db = "sqlite3 '" + (dir / "store.db").string() + "' ";
  int code = -1;
  // Today's daily reward claimed first, so that the menu is there.
  Shell(game + "--seconds 9 --press 'DailyRewardUI/Claim@8'", &code);
  ASSERT_EQ(code, 0);
  Shell(db + "\"insert or replace into kv values('Coin', 'string', '5000')\"");

  std::string out = Shell(game + "--seconds 10 --press 'MenuUI/Shop@8' --press 'ShopUI/TabHats@8.5' --press 'ShopUI/BuyHat3@9'", &code);
  ASSERT_EQ(code, 0) << out;
  EXPECT_NE(out.find("shop: bought Top Hat"), std::string::npos) << out;
  EXPECT_EQ(Shell(db + "\"select value from kv where key = 'UnlockedHats'\""), "3,\n");
  EXPECT_EQ(Shell(db + "\"select value from kv where key = 'Coin'\""), "2500\n") << "5000 less the hat's 2500";

  out = Shell(game + "--seconds 21 --press 'MenuUI/Play@10.5' --press 'ChooseWeaponPregameUI/Hat3@16' "
                     "--press 'ChooseWeaponPregameUI/Fight@17' --screenshot '" + (dir / "fight.png").string() + "'",
              &code);
  ASSERT_EQ(code, 0) << out;
  EXPECT_NE(out.find("match: fight"), std::string::npos) << out;
  EXPECT_EQ(Shell(db + "\"select value from kv where key = 'EquippingHatID'\""), "3\n");
  EXPECT_TRUE(fs::file_size(dir / "fight.png") > 0);
  fs::remove_all(dir);
}

}  // namespace
