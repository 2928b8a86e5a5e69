// A child process saves the inventory and writes keys in a loop and is killed with
// SIGKILL at random moments. After every kill the store must open whole and the
// inventory must load as the last save the child finished or the one it was making.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "economy/EconomyFixture.h"

namespace sbtest {
namespace {

using sb::UserData;
using P = WeaponParameterType;
namespace fs = std::filesystem;

constexpr int kKills = 200;

// A value whose size changes with the generation, so the store's pages move around.
std::string TextOf(int generation) {
  return std::to_string(generation) + ":" + std::string(static_cast<size_t>(generation * 37 % 3000), 'x');
}
int GenerationOfText(const std::string& text) {
  if (text.empty()) return 0;
  int g = std::stoi(text.substr(0, text.find(':')));
  return text == TextOf(g) ? g : -1;
}

// The child: continues from what is saved, one generation per round, and reports each
// finished round through the pipe. It never returns; it is killed.
[[noreturn]] void RunChild(const fs::path& dir, const FakeCatalogue& catalogue, const FakeIdentifier& weapon, int reportFd) {
  eng::Storage store;
  store.Open(dir);
  UserData save(store);
  save.SetCatalogue(&catalogue);
  int generation = save.GetLevelOfParameter(weapon, P::Damage);
  // Ready: the parent starts its clock only now, so a slow start (a sanitizer build, a
  // busy machine) does not make every kill land before the first save.
  const int ready = -1;
  if (::write(reportFd, &ready, sizeof ready) != sizeof ready) ::_exit(4);
  for (int round = 0; round < 1000000; ++round) {
    ++generation;
    save.UpgradeParameter(weapon, P::Damage);
    store.SetInt("CrashGeneration", generation);
    store.SetString("CrashText", TextOf(generation));
    if (::write(reportFd, &generation, sizeof generation) != sizeof generation) break;
  }
  ::_exit(3);
}

// The last generation the child reported, or nothing.
std::optional<int> LastReported(int readFd) {
  std::optional<int> last;
  int g = 0;
  while (::read(readFd, &g, sizeof g) == static_cast<ssize_t>(sizeof g)) last = g;
  return last;
}

TEST_F(EconomyTest, KilledAtAnyMomentTheSaveIsTheLastOrTheOneBefore) {
  save.reset();  // the child opens its own; no connection crosses the fork
  store.Close();
  std::mt19937 rng(20261222);
  std::uniform_int_distribution<int> delayUs(0, 6000);
  // Rounds the child must have reported before the delay starts: on a busy machine a
  // delay alone may end before a slow child has saved anything at all.
  std::uniform_int_distribution<int> roundsFirst(0, 2);

  // What the last check found: the inventory's generation, the two keys' generations.
  int saved = 0, key = 0, text = 0;
  int advanced = 0;
  auto start = std::chrono::steady_clock::now();
  for (int kill = 0; kill < kKills; ++kill) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      RunChild(dir.path(), catalogue, included, fds[1]);
    }
    ::close(fds[1]);
    int ready = 0;
    ASSERT_EQ(::read(fds[0], &ready, sizeof ready), static_cast<ssize_t>(sizeof ready)) << "the child never started";
    std::optional<int> reportedBefore;
    for (int r = roundsFirst(rng), g = 0; r > 0; --r) {
      ASSERT_EQ(::read(fds[0], &g, sizeof g), static_cast<ssize_t>(sizeof g)) << "the child stopped reporting";
      reportedBefore = g;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
    std::optional<int> reported = LastReported(fds[0]);
    if (!reported) reported = reportedBefore;
    ::close(fds[0]);

    // Each round writes the inventory, then the two keys, then reports. So every value
    // is the last reported round's or the next one's; with no report, the value before
    // this child or its first round's.
    const int first = saved + 1;
    auto expected = [&](int previous) {
      return reported ? "generation " + std::to_string(*reported) + " or " + std::to_string(*reported + 1)
                      : "generation " + std::to_string(previous) + " or " + std::to_string(first);
    };
    auto allowed = [&](int value, int previous) {
      return reported ? value == *reported || value == *reported + 1 : value == previous || value == first;
    };
    SCOPED_TRACE("kill " + std::to_string(kill));

    // The inventory file: whole, and the last finished save or the one in progress.
    std::optional<sb::InventoryData> inventory = InventoryOnDisk();
    if (saved > 0 || reported) {
      ASSERT_TRUE(inventory.has_value()) << "the inventory is gone or damaged";
    }
    int nowSaved = 0;
    if (inventory && !inventory->WeaponSaveDatas.empty()) {
      ASSERT_EQ(inventory->WeaponSaveDatas.size(), 1u);
      nowSaved = inventory->WeaponSaveDatas[0].ParameterSaveDatas[0].level;
    }
    ASSERT_TRUE(allowed(nowSaved, saved)) << "the inventory holds generation " << nowSaved << ", not " << expected(saved);

    // The store: opens whole, and each key is a whole value of an allowed round.
    {
      eng::Storage after;
      ASSERT_TRUE(after.Open(dir.path()));
      ASSERT_TRUE(after.CheckIntegrity());
      int nowKey = after.GetInt("CrashGeneration", 0);
      int nowText = GenerationOfText(after.GetString("CrashText"));
      ASSERT_TRUE(allowed(nowKey, key)) << "the key holds generation " << nowKey << ", not " << expected(key);
      ASSERT_TRUE(allowed(nowText, text)) << "the text holds generation " << nowText << ", not " << expected(text);
      ASSERT_TRUE(nowSaved >= nowKey && nowKey >= nowText) << "written out of order";
      key = nowKey;
      text = nowText;
    }
    for (const auto& e : fs::directory_iterator(dir.path() / "Save Data"))
      ASSERT_EQ(e.path().filename().string().find("unreadable"), std::string::npos) << e.path();

    advanced += nowSaved > saved;
    saved = nowSaved;
  }
  auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  RecordProperty("generations", saved);
  RecordProperty("seconds", std::to_string(seconds));
  // The kills must have landed while saving, not only before the child began.
  EXPECT_GT(advanced, kKills / 4);
  EXPECT_EQ(LinesContaining("Fail to load"), 0u);

  // And the game itself loads what the last child left.
  Restart();
  EXPECT_EQ(save->GetLevelOfParameter(included, P::Damage), saved);
}

}  // namespace
}  // namespace sbtest
