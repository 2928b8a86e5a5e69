// The log file: lines from the chosen level up, appended across runs, and kept to a few
// files of bounded size.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "storage/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Takes the whole file in one insertion. A file that cannot be opened gives an empty string, so a
// search that expects no match would also pass on a missing file.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(LogFile, KeepsLinesFromTheChosenLevelUpAndAppendsAcrossRuns) {
  TempDir dir;
  const fs::path file = dir.path() / "silkbrawl.log";
  ASSERT_TRUE(eng::Log::SetFile(file.string()));
  eng::Log::Info("first run");
  eng::Log::SetFile("");
  ASSERT_TRUE(eng::Log::SetFile(file.string()));  // the next run
  // The print level outlives the test, so Info is set again below for tests that log at that
  // level; no ASSERT stands in between that could leave early.
  eng::Log::SetPrintLevel(eng::Log::Level::Warning);
  eng::Log::Info("chatter");
  eng::Log::Warning("the font is missing");
  eng::Log::Error("the store is damaged");
  eng::Log::SetPrintLevel(eng::Log::Level::Info);
  eng::Log::SetFile("");

  const std::string text = ReadAll(file);
  // Logged before the file was set a second time, so it would be gone if opening emptied the file.
  EXPECT_NE(text.find("info first run"), std::string::npos) << text;
  EXPECT_EQ(text.find("chatter"), std::string::npos) << text;
  EXPECT_NE(text.find("warning the font is missing"), std::string::npos) << text;
  EXPECT_NE(text.find("error the store is damaged"), std::string::npos) << text;
}

TEST(LogFile, RotatesIntoAFewFilesOfBoundedSize) {
  TempDir dir;
  const fs::path file = dir.path() / "silkbrawl.log";
  ASSERT_TRUE(eng::Log::SetFile(file.string(), 1000, 2));
  // The messages alone come to 5090 characters, more than three files of 1000 bytes can hold, so
  // the oldest lines have to be dropped.
  for (int i = 0; i < 200; ++i) eng::Log::Info("line " + std::to_string(i) + " of a long session");
  eng::Log::SetFile("");

  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir.path())) {
    names.push_back(e.path().filename().string());
    EXPECT_LE(fs::file_size(e.path()), 1000u) << e.path();
  }
  std::sort(names.begin(), names.end());
  // The 2 given to SetFile counts the older files beside the current one. Directory order is
  // unspecified, hence the sort.
  EXPECT_EQ(names, (std::vector<std::string>{"silkbrawl.1.log", "silkbrawl.2.log", "silkbrawl.log"}));
  // The newest lines in the current file, the ones before them in .1.
  EXPECT_NE(ReadAll(file).find("line 199 "), std::string::npos);
  EXPECT_EQ(ReadAll(file).find("line 0 "), std::string::npos);
}

TEST(LogFile, AFileThatCannotBeOpenedIsReportedAndTheGameGoesOn) {
  TempDir dir;
  std::ofstream(dir.path() / "plain-file") << "not a folder";
  std::string warned;
  // Added before SetFile so that it hears the warning, and removed before the captured string goes
  // out of scope.
  int id = eng::Log::AddListener([&](eng::Log::Level, std::string_view line) { warned += line; });
  EXPECT_FALSE(eng::Log::SetFile((dir.path() / "plain-file" / "silkbrawl.log").string()));
  eng::Log::Info("still logging");
  eng::Log::RemoveListener(id);
  EXPECT_NE(warned.find("cannot write the log file"), std::string::npos) << warned;
  EXPECT_NE(warned.find("still logging"), std::string::npos) << warned;
}

}  // namespace
