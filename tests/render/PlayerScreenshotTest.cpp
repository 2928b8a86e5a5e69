// F12's screenshots: which folder they go to, what they are called, and what the player
// is told on screen.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/ScreenMessage.h"
#include "engine/platform/Screenshots.h"
#include "engine/render/NullRenderer.h"
#include "engine/storage/Storage.h"
#include "storage/TempDir.h"
#include "support/EnvGuard.h"

namespace fs = std::filesystem;

namespace {

TEST(PlayerScreenshot, GoesToThePicturesDirectoryOrElseTheDataDirectory) {
  // The cases set or unset these variables in the test's own process, which other tests share, so
  // each one is put under a guard.
  EnvGuard pictures("XDG_PICTURES_DIR"), config("XDG_CONFIG_HOME"), home("HOME");
  TempDir dir;
  setenv("HOME", "/home/player", 1);
  // The lookup reads user-dirs.dirs from this folder, so the cases control its contents and the
  // machine's own file plays no part.
  setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
  eng::SetDataDirOverride("/saves");

  struct Case {
    const char* env;        // XDG_PICTURES_DIR; nullptr: unset
    const char* userDirs;   // user-dirs.dirs; nullptr: no such file
    const char* expected;
  } cases[] = {
      {nullptr, nullptr, "/saves/screenshots"},
      {"/shots", nullptr, "/shots/silkbrawl"},
      {"/shots", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/shots/silkbrawl"},
      {nullptr, "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       "/home/player/Bilder/silkbrawl"},
      {nullptr, "XDG_PICTURES_DIR=\"/media/photos\"\n", "/media/photos/silkbrawl"},
      {"relative", "XDG_PICTURES_DIR=\"/media/photos\"\n", "/media/photos/silkbrawl"},
      // Set to the home directory: switched off.
      {nullptr, "XDG_PICTURES_DIR=\"$HOME/\"\n", "/saves/screenshots"},
      {"/home/player", nullptr, "/saves/screenshots"},
      {nullptr, "XDG_PICTURES_DIR=\"Pictures\"\n", "/saves/screenshots"},
  };
  for (const Case& c : cases) {
    // A variable left from the case before would decide this one: the fourth case expects the
    // file's Bilder, right after one that set /shots.
    if (c.env)
      setenv("XDG_PICTURES_DIR", c.env, 1);
    else
      unsetenv("XDG_PICTURES_DIR");
    // A case without a file must not find the previous one's. Removing a file that isn't there is
    // no error, so the first case passes here too.
    fs::remove(dir.path() / "user-dirs.dirs");
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // Dir() looks for it.
    if (c.userDirs) std::ofstream(dir.path() / "user-dirs.dirs") << c.userDirs;
    EXPECT_EQ(eng::Screenshots::Dir(), fs::path(c.expected))
        << (c.env ? c.env : "(unset)") << " / " << (c.userDirs ? c.userDirs : "(no file)");
  }
  eng::SetDataDirOverride("");
}

TEST(PlayerScreenshot, IsNamedByDateAndTimeAndNeverOverwritesOne) {
  TempDir dir;
  std::tm when{};
  // Years count from 1900 and months from zero, so 2 is March; the -1 leaves it to mktime to work
  // out whether summer time applies.
  when.tm_year = 2025 - 1900, when.tm_mon = 2, when.tm_mday = 1;
  when.tm_hour = 14, when.tm_min = 5, when.tm_sec = 9, when.tm_isdst = -1;
  const std::time_t t = std::mktime(&when);
  for (const char* name : {"silkbrawl-2025-03-01_14-05-09.png", "silkbrawl-2025-03-01_14-05-09-2.png",
                           "silkbrawl-2025-03-01_14-05-09-3.png"}) {
    // The time is the same in each round, so only the files already in the folder can change the
    // name.
    fs::path path = eng::Screenshots::NewPath(dir.path(), t);
    EXPECT_EQ(path, dir.path() / name);
    // Creating the file is what takes the name; without it the next round would get the first name
    // again instead of -2.
    std::ofstream(path) << "taken";
  }
}

// Writes a few bytes for a picture, or fails as a full disk would.
class FakeRenderer : public eng::NullRenderer {
 public:
  bool fail = false;
  // An ofstream makes no folders, so a true result also shows that the target folder existed by
  // then.
  bool SavePng(const std::string& path) override { return !fail && static_cast<bool>(std::ofstream(path) << "png"); }
};

bool DrewText(const eng::NullRenderer& r, const std::string& prefix) {
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  for (auto& b : r.batches)
    if (b.texture.rfind("text:" + prefix, 0) == 0) return true;
  return false;
}

TEST(PlayerScreenshot, SavingSaysWhereOnScreenForAFewSecondsOrWhyNot) {
  EnvGuard pictures("XDG_PICTURES_DIR");
  TempDir dir;
  setenv("XDG_PICTURES_DIR", dir.path().c_str(), 1);
  FakeRenderer r;

  ASSERT_TRUE(eng::Screenshots::Save(r));
  std::vector<fs::path> shots(fs::directory_iterator(dir.path() / "silkbrawl"), fs::directory_iterator{});
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(eng::ScreenMessage::Text(), "Screenshot saved to " + shots[0].string());

  // Shown over the frame for three seconds of real time, then gone.
  r.Clear({});
  eng::ScreenMessage::Draw(r, 1.0);
  EXPECT_TRUE(DrewText(r, "Screenshot saved to ")) << "not drawn";
  r.Clear({});
  eng::ScreenMessage::Draw(r, 1.9);
  EXPECT_TRUE(DrewText(r, "Screenshot saved to ")) << "gone too soon";
  r.Clear({});
  // The times add up: 1.0, then 2.9, now 3.1. This draw crosses the three seconds and goes
  // unchecked; the one after it must add nothing.
  eng::ScreenMessage::Draw(r, 0.2);
  r.Clear({});
  eng::ScreenMessage::Draw(r, 0.2);
  EXPECT_TRUE(r.batches.empty()) << "still drawn after its time";
  EXPECT_EQ(eng::ScreenMessage::Text(), "");

  r.fail = true;
  EXPECT_FALSE(eng::Screenshots::Save(r));
  // Only the start is compared, because the file name after the folder holds the current time.
  EXPECT_EQ(eng::ScreenMessage::Text().rfind("Screenshot not saved: cannot write " + (dir.path() / "silkbrawl").string(), 0),
            0u)
      << eng::ScreenMessage::Text();
  // The message belongs to the process, not to this renderer, and would otherwise outlast the
  // test.
  eng::ScreenMessage::Clear();
}

}  // namespace
