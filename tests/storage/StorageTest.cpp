/*
 * Opens real stores in temporary folders and checks what is kept, what is recovered and what is
 * reported when saving is impossible. Most store tests write in an inner block, whose end closes
 * the store, and then open the same folder again, so that values are read from the disk and not
 * from memory. The damage tests alter the file between the two and compare the copy moved aside
 * byte for byte. The file tests check the reading and atomic writing of whole files and the choice
 * of the data directory.
 */
#include "engine/storage/Storage.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "storage/TempDir.h"
#include "support/Bounded.h"
#include "support/EnvGuard.h"

namespace {

namespace fs = std::filesystem;

// Collects the log lines of a test.
struct LogCapture {
  std::vector<std::string> lines;
  // Declared after lines, so the vector exists before the first message can arrive. The listener
  // holds this, so the object must stay where it is until the destructor removes it.
  int id = eng::Log::AddListener([this](eng::Log::Level, std::string_view l) { lines.emplace_back(l); });
  ~LogCapture() { eng::Log::RemoveListener(id); }
};

// A file that cannot be read gives a text no test expects, so the comparison fails with a clear
// message.
std::string ReadAll(const fs::path& p) { return eng::ReadFile(p).value_or("<missing>"); }

TEST(Storage, ValuesSurviveReopeningInAnotherStore) {
  TempDir dir;
  {
    eng::Storage s;
    ASSERT_TRUE(s.Open(dir.path()));
    EXPECT_TRUE(s.IsPersistent());
    EXPECT_TRUE(s.SetInt("level", -7));
    EXPECT_TRUE(s.SetFloat("sound", 0.25f));
    // Larger than a 32-bit int can hold, and so kept as text.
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
  // An empty string is a stored value: the default is only for keys that are absent or of another
  // type.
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

  // Types are not converted: the text "12" is not read as the int 12, nor the int 3 as a float.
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
  // Pasted into a statement, this key would close the string and delete every row. The entry
  // "keep" is there to show that nothing of the kind ran.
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
  // The test needs the command line tool, so it is skipped, not failed, where there is none.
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
  // Opened read-only so the tool changes nothing, and sorted by key because rows have no order of
  // their own.
  std::string command = "sqlite3 -readonly '" + db.string() + "' 'select key, type, value from kv order by key'";
  FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[256];
  while (fgets(buf, sizeof buf, p)) out += buf;
  EXPECT_EQ(pclose(p), 0);
  EXPECT_EQ(out, "Coin|string|500\nCurrentLevel|int|3\nSound|float|0.5\n");
}

// Everything in a folder whose name starts with the store's: the store, its log, and
// what was moved aside.
std::vector<fs::path> StoreFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with(eng::Storage::kFileName)) out.push_back(e.path());
  // A directory is listed in no particular order, so the paths are sorted to give the same result
  // each time.
  std::sort(out.begin(), out.end());
  return out;
}

// Gives the path only if exactly one store was moved aside, and an empty path for none or several.
// A log moved along with its store ends in -wal and is not counted as a second one.
fs::path OnlyAside(const fs::path& dir) {
  std::vector<fs::path> aside;
  for (const fs::path& p : StoreFiles(dir))
    if (p.filename().string().starts_with(std::string(eng::Storage::kFileName) + ".unreadable-") &&
        !p.filename().string().ends_with("-wal"))
      aside.push_back(p);
  return aside.size() == 1 ? aside.front() : fs::path();
}

TEST(Storage, ADamagedStoreIsMovedAsideByteForByteBesideAFreshOne) {
  TempDir dir;
  // One repeated byte has no SQLite header, so the file cannot be taken for a database at all.
  const std::string garbage(4096, '\x5a');
  {
    std::ofstream(dir.path() / eng::Storage::kFileName, std::ios::binary) << garbage;
  }
  LogCapture log;
  {
    eng::Storage s;
    EXPECT_TRUE(s.Open(dir.path()));
    EXPECT_TRUE(s.IsPersistent());
    EXPECT_TRUE(s.CheckIntegrity());
    EXPECT_EQ(s.NotSaving(), "");
    // Checked before the comparison below, since OnlyAside is empty when nothing was moved and two
    // empty paths would be equal.
    ASSERT_FALSE(s.MovedAside().empty());
    EXPECT_EQ(s.MovedAside(), OnlyAside(dir.path()));
    EXPECT_EQ(ReadAll(s.MovedAside()), garbage);
    EXPECT_FALSE(log.lines.empty());
    s.SetInt("a", 4);
  }
  eng::Storage again;
  EXPECT_TRUE(again.Open(dir.path()));
  EXPECT_EQ(again.GetInt("a"), 4) << "the fresh store keeps what is written to it";
  EXPECT_TRUE(again.MovedAside().empty()) << "and is whole the next time";
}

// Changes one key's text in the store's index only (the table keeps it), as a damaged
// disk page would: the key's lookups then find nothing. A small store has its table on
// page 2 and the key's index on page 3.
void DamageTheIndexEntryOf(const fs::path& file, const std::string& key) {
  std::string bytes = ReadAll(file);
  const size_t page = 4096;
  // Pages count from 1, so page 3 begins at byte 2 * 4096 = 8192. Starting there skips the table's
  // copy of the key on page 2, which has to stay whole for the value to be recovered.
  size_t at = bytes.find(key, 2 * page);
  ASSERT_NE(at, std::string::npos);
  ASSERT_LT(at, 3 * page) << "the key's index entry lies on page 3";
  // Flips the lowest bit of the last letter: "CurrentLevel" becomes "CurrentLevem". The length
  // stays the same, so the page is still well formed and only the lookup goes wrong.
  bytes[at + key.size() - 1] ^= 1;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(Storage, AStoreWithADamagedIndexIsReplacedAndEveryValueIsCarriedOver) {
  TempDir dir;
  {
    eng::Storage s;
    ASSERT_TRUE(s.Open(dir.path()));
    s.SetInt("CurrentLevel", 7);
    s.SetString("Coin", "500");
    s.SetFloat("Sound", 0.25f);
  }  // closing folds the log into the file
  // With a log still beside it, the store could take pages from there and the damage made to the
  // main file might not be seen.
  ASSERT_FALSE(fs::exists(dir.path() / "store.db-wal"));
  DamageTheIndexEntryOf(dir.path() / eng::Storage::kFileName, "CurrentLevel");
  const std::string damaged = ReadAll(dir.path() / eng::Storage::kFileName);
  {
    eng::Storage s;
    EXPECT_TRUE(s.Open(dir.path()));
    // The default of 1 is what a lookup through the damaged index would give, and the player would
    // be back at the first level.
    EXPECT_EQ(s.GetInt("CurrentLevel", 1), 7) << "the level must not read back as 1";
    EXPECT_EQ(s.GetString("Coin"), "500");
    EXPECT_FLOAT_EQ(s.GetFloat("Sound"), 0.25f);
    EXPECT_EQ(s.CarriedOver(), 3);
    ASSERT_FALSE(s.MovedAside().empty());
    EXPECT_EQ(ReadAll(s.MovedAside()), damaged);
    s.SetInt("CurrentLevel", 8);
  }
  eng::Storage s;
  ASSERT_TRUE(s.Open(dir.path()));
  // Writing the level again after the recovery must replace the row carried over, not add a second
  // one beside it.
  EXPECT_TRUE(s.CheckIntegrity()) << "no key written twice";
  EXPECT_EQ(s.GetInt("CurrentLevel", 1), 8);
}

TEST(Storage, AStoreThatCannotBeWrittenGoesOnInMemoryAndSaysSo) {
  struct Case {
    const char* what;
    // Prepares the obstacle inside the test's folder and returns the directory to open, which in
    // one case is itself a file.
    std::function<fs::path(const fs::path&)> make;  // the data directory to open
  } cases[] = {
      {"a directory in place of the store", [](const fs::path& d) {
         fs::create_directories(d / eng::Storage::kFileName / "inside");
         return d;
       }},
      {"a file in place of the data directory", [](const fs::path& d) {
         std::ofstream(d / "data") << "x";
         return d / "data";
       }},
      {"a read-only store", [](const fs::path& d) {
         {
           eng::Storage s;
           s.Open(d);
           s.SetInt("CurrentLevel", 5);
         }
         // Both the file and its folder lose the right to write: with a writable folder, the store
         // could still be moved aside and a fresh one made. The store above is closed first, so
         // its file is complete.
         fs::permissions(d / eng::Storage::kFileName, fs::perms::owner_read | fs::perms::group_read);
         fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
         return d;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string(c.what) == "a read-only store" && ::geteuid() == 0) continue;  // root writes anyway
    TempDir dir;
    fs::path data = c.make(dir.path());
    LogCapture log;
    eng::Storage s;
    EXPECT_FALSE(s.Open(data));
    EXPECT_FALSE(s.IsPersistent());
    // The message must name the full path of the store, so the player can find what is in the way.
    EXPECT_NE(s.NotSaving().find((data / eng::Storage::kFileName).string()), std::string::npos) << s.NotSaving();
    EXPECT_EQ(s.LostWrites(), 0);
    // The write succeeds in memory and returns true, so callers do not notice; only LostWrites
    // tells that it will not outlast the session.
    EXPECT_TRUE(s.SetInt("CurrentLevel", s.GetInt("CurrentLevel", 1) + 1)) << "the session plays on";
    EXPECT_EQ(s.LostWrites(), 1) << "and counts what it could not save";
    s.Close();
    // Gives the owner the rights back, without which the temporary folder could not be emptied and
    // removed.
    fs::permissions(dir.path(), fs::perms::owner_all);
  }
}

TEST(Files, OnlyARegularFileOfASaneSizeIsRead) {
  TempDir dir;
  std::ofstream(dir.path() / "file") << "12345";
  fs::create_directories(dir.path() / "folder");
  ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
  // The limit is inclusive: 5 bytes pass a limit of 5 and fail one of 4. A missing file is an
  // ordinary case and gives no reason, unlike a folder, a FIFO or a file that is too large.
  struct Case {
    const char* name;
    size_t maxBytes;
    std::optional<std::string> read;
    const char* why;
  } cases[] = {
      {"file", 16, "12345", ""},
      {"file", 5, "12345", ""},
      {"file", 4, std::nullopt, "larger than 4 bytes"},
      {"missing", 16, std::nullopt, ""},
      {"folder", 16, std::nullopt, "a directory"},
      {"fifo", 16, std::nullopt, "not a regular file"},  // nobody writes: it would wait for ever
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " of at most " + std::to_string(c.maxBytes));
    bool asExpected = sbtest::FinishesWithin(5, [&] {
      std::string why = "unset";
      std::optional<std::string> read = eng::ReadFile(dir.path() / c.name, &why, c.maxBytes);
      // An expected reason has to appear in the text. Where none is expected, why must have been
      // emptied: left at "unset" it fails, so ReadFile has to clear it on success too.
      return read == c.read && why.find(c.why) != std::string::npos && (*c.why || why.empty());
    });
    EXPECT_TRUE(asExpected);
  }
}

TEST(Storage, DataDirectoryPrefersOverrideThenXdgThenHome) {
  EnvGuard xdg("XDG_DATA_HOME"), home("HOME");
  setenv("HOME", "/home/player", 1);

  // An empty or relative XDG_DATA_HOME is passed over in favour of HOME. The override beats both
  // and is used exactly as given, with no game folder added to it.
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
  // The override holds for the whole process, and the last case leaves it at /chosen/dir.
  eng::SetDataDirOverride("");
}

TEST(Files, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
  TempDir dir;
  fs::path file = dir.path() / "a.save";
  ASSERT_TRUE(eng::WriteFileAtomic(file, "first"));
  // The length is given because the text holds a NUL, where a plain C string would end: 6 + 1 + 8
  // = 15 bytes.
  ASSERT_TRUE(eng::WriteFileAtomic(file, std::string("second\0with nul", 15)));
  EXPECT_EQ(ReadAll(file), std::string("second\0with nul", 15));
  std::vector<fs::path> entries(fs::directory_iterator(dir.path()), fs::directory_iterator{});
  // The file is the only entry left in the folder, so no temporary remains after either write.
  EXPECT_EQ(entries, std::vector<fs::path>{file});
}

TEST(Files, AFailedAtomicWriteKeepsTheOldFile) {
  TempDir dir;
  LogCapture log;
  // The parent folder does not exist and is not created: the write returns false and logs it.
  EXPECT_FALSE(eng::WriteFileAtomic(dir.path() / "missing" / "a.save", "x"));
  EXPECT_FALSE(log.lines.empty());

  // The target is a non-empty directory: the rename fails, the old entry stays.
  fs::path target = dir.path() / "taken";
  fs::create_directories(target / "inside");
  EXPECT_FALSE(eng::WriteFileAtomic(target, "x"));
  EXPECT_TRUE(fs::is_directory(target / "inside"));
  // The temporary had been written before the rename failed, so it has to be removed on this path
  // as well.
  EXPECT_FALSE(fs::exists(dir.path() / "taken.tmp"));
}

}  // namespace
