#include "engine/storage/Storage.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "storage/TempDir.h"
#include "support/EnvGuard.h"

namespace {

namespace fs = std::filesystem;

// Collects the log lines of a test.
struct LogCapture {
  std::vector<std::string> lines;
  int id = eng::Log::AddListener([this](eng::Log::Level, std::string_view l) { lines.emplace_back(l); });
  ~LogCapture() { eng::Log::RemoveListener(id); }
};

std::string ReadAll(const fs::path& p) { return eng::ReadFile(p).value_or("<missing>"); }

TEST(Storage, ValuesSurviveReopeningInAnotherStore) {
  TempDir dir;
  {
    eng::Storage s;
    ASSERT_TRUE(s.Open(dir.path()));
    EXPECT_TRUE(s.IsPersistent());
    EXPECT_TRUE(s.SetInt("level", -7));
    EXPECT_TRUE(s.SetFloat("sound", 0.25f));
    EXPECT_TRUE(s.SetString("coins", "5000000000"));
    EXPECT_TRUE(s.SetString("empty", ""));
    EXPECT_TRUE(s.SetInt("level", 12));  // replaces
  }
  eng::Storage t;
  ASSERT_TRUE(t.Open(dir.path()));
  EXPECT_EQ(t.GetInt("level"), 12);
  EXPECT_EQ(t.GetFloat("sound"), 0.25f);
  EXPECT_EQ(t.GetString("coins"), "5000000000");
  EXPECT_TRUE(t.HasKey("empty"));
  EXPECT_EQ(t.GetString("empty", "default"), "");
  EXPECT_TRUE(t.CheckIntegrity());
}

TEST(Storage, MissingKeysAndOtherTypesReadAsTheDefault) {
  TempDir dir;
  eng::Storage s;
  ASSERT_TRUE(s.Open(dir.path()));
  EXPECT_EQ(s.GetInt("nothing", 1), 1);
  EXPECT_EQ(s.GetFloat("nothing", 0.5f), 0.5f);
  EXPECT_EQ(s.GetString("nothing", "1:1:1970"), "1:1:1970");
  EXPECT_FALSE(s.HasKey("nothing"));

  s.SetString("text", "12");
  s.SetInt("number", 3);
  EXPECT_EQ(s.GetInt("text", -1), -1);
  EXPECT_EQ(s.GetFloat("number", 0.5f), 0.5f);
  EXPECT_EQ(s.GetString("number", "d"), "d");
  // A key changes type when written with another one.
  s.SetFloat("number", 2.5f);
  EXPECT_EQ(s.GetFloat("number"), 2.5f);
  EXPECT_EQ(s.GetInt("number", -1), -1);
}

TEST(Storage, KeysAndValuesAreDataNeverQueryText) {
  TempDir dir;
  eng::Storage s;
  ASSERT_TRUE(s.Open(dir.path()));
  const std::string key = "x'); DELETE FROM kv; --";
  const std::string value = "'; DROP TABLE kv; --\"\n\xE2\x9C\x93";
  s.SetInt("keep", 1);
  s.SetString(key, value);
  EXPECT_EQ(s.GetString(key), value);
  EXPECT_TRUE(s.HasKey("keep"));
  EXPECT_TRUE(s.DeleteKey(key));
  EXPECT_FALSE(s.HasKey(key));
  EXPECT_TRUE(s.HasKey("keep"));
  EXPECT_TRUE(s.DeleteAll());
  EXPECT_FALSE(s.HasKey("keep"));
}

TEST(Storage, TheStoreFileIsReadableWithTheSqliteTool) {
  if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "no sqlite3 tool installed";
  TempDir dir;
  {
    eng::Storage s;
    ASSERT_TRUE(s.Open(dir.path()));
    s.SetString("Coin", "500");
    s.SetInt("CurrentLevel", 3);
    s.SetFloat("Sound", 0.5f);
  }
  fs::path db = dir.path() / eng::Storage::kFileName;
  std::string command = "sqlite3 -readonly '" + db.string() + "' 'select key, type, value from kv order by key'";
  FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[256];
  while (fgets(buf, sizeof buf, p)) out += buf;
  EXPECT_EQ(pclose(p), 0);
  EXPECT_EQ(out, "Coin|string|500\nCurrentLevel|int|3\nSound|float|0.5\n");
}

TEST(Storage, ADamagedStoreIsLeftAloneAndTheSessionGoesOnInMemory) {
  TempDir dir;
  const std::string garbage(4096, '\x5a');
  {
    std::ofstream(dir.path() / eng::Storage::kFileName, std::ios::binary) << garbage;
  }
  LogCapture log;
  eng::Storage s;
  EXPECT_FALSE(s.Open(dir.path()));
  EXPECT_TRUE(s.IsOpen());
  EXPECT_FALSE(s.IsPersistent());
  EXPECT_FALSE(log.lines.empty());
  s.SetInt("a", 4);
  EXPECT_EQ(s.GetInt("a"), 4);
  s.Close();
  EXPECT_EQ(ReadAll(dir.path() / eng::Storage::kFileName), garbage);
}

TEST(Storage, DataDirectoryPrefersOverrideThenXdgThenHome) {
  EnvGuard xdg("XDG_DATA_HOME"), home("HOME");
  setenv("HOME", "/home/player", 1);

  struct Case {
    const char* xdg;  // nullptr: unset
    const char* override;
    const char* expected;
  } cases[] = {
      {nullptr, "", "/home/player/.local/share/silkbrawl"},
      {"", "", "/home/player/.local/share/silkbrawl"},
      {"relative/data", "", "/home/player/.local/share/silkbrawl"},
      {"/xdg/data", "", "/xdg/data/silkbrawl"},
      {"/xdg/data", "/chosen/dir", "/chosen/dir"},
  };
  for (const Case& c : cases) {
    if (c.xdg)
      setenv("XDG_DATA_HOME", c.xdg, 1);
    else
      unsetenv("XDG_DATA_HOME");
    eng::SetDataDirOverride(c.override);
    EXPECT_EQ(eng::DataDir(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)") << " / " << c.override;
  }
  eng::SetDataDirOverride("");
}

TEST(Files, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
  TempDir dir;
  fs::path file = dir.path() / "a.save";
  ASSERT_TRUE(eng::WriteFileAtomic(file, "first"));
  ASSERT_TRUE(eng::WriteFileAtomic(file, std::string("second\0with nul", 15)));
  EXPECT_EQ(ReadAll(file), std::string("second\0with nul", 15));
  std::vector<fs::path> entries(fs::directory_iterator(dir.path()), fs::directory_iterator{});
  EXPECT_EQ(entries, std::vector<fs::path>{file});
}

TEST(Files, AFailedAtomicWriteKeepsTheOldFile) {
  TempDir dir;
  LogCapture log;
  EXPECT_FALSE(eng::WriteFileAtomic(dir.path() / "missing" / "a.save", "x"));
  EXPECT_FALSE(log.lines.empty());

  // The target is a non-empty directory: the rename fails, the old entry stays.
  fs::path target = dir.path() / "taken";
  fs::create_directories(target / "inside");
  EXPECT_FALSE(eng::WriteFileAtomic(target, "x"));
  EXPECT_TRUE(fs::is_directory(target / "inside"));
  EXPECT_FALSE(fs::exists(dir.path() / "taken.tmp"));
}

}  // namespace
