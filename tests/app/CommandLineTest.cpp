// The executable as a player or a script meets it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "support/EnvGuard.h"

namespace fs = std::filesystem;

namespace {

// The code is the exit status, or -1 when the program could not be started through popen or was
// ended by a signal. A crash therefore never looks like one of the exit codes 0, 1 and 2 that the
// tests expect.
struct Result {
  int code;
  std::string output;
};

// Runs the command through the shell, which splits args into words and folds the error stream into
// the output, so tests search both together. The output is read to its end before pclose;
// otherwise a talkative program could block on a full pipe or be cut off while writing.
Result RunGame(const std::string& args, const std::string& exe = SILKBRAWL_EXE) {
  std::string cmd = exe + " " + args + " 2>&1";
  Result r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(CommandLine, HeadlessRunsForTheGivenGameTime) {
  Result r = RunGame("--headless --seconds 10 --seed 1");
  EXPECT_EQ(r.code, 0) << r.output;
}

TEST(CommandLine, AHeadlessScreenshotIsDrawnOffScreenOrTheRunFails) {
  // The process id keeps test processes that run at the same time from sharing a file. The later
  // tests name their folders the same way.
  fs::path png = fs::temp_directory_path() / ("sb-shot-" + std::to_string(::getpid()) + ".png");
  // A picture left by an earlier run would otherwise pass for this one's.
  fs::remove(png);
  Result r = RunGame("--headless --stage render-test --frames 3 --screenshot " + png.string());
  EXPECT_EQ(r.code, 0) << r.output;
  // file_size throws for a missing file, so existence is asked first and a missing picture counts
  // as 0 bytes.
  EXPECT_GT(fs::exists(png) ? fs::file_size(png) : 0, 1000u) << "no picture written";
  fs::remove(png);
  Result bad = RunGame("--headless --stage render-test --frames 3 --screenshot /nonexistent-dir/x.png");
  // The options themselves are well formed, so this is a failed run with code 1, not a usage error
  // with code 2.
  EXPECT_EQ(bad.code, 1) << "a screenshot that was not written is no success";
  EXPECT_NE(bad.output.find("/nonexistent-dir/x.png"), std::string::npos) << bad.output;
}

TEST(CommandLine, BadOptionsNameThemselvesAndExit2) {
  // The second field is the option the message has to name, which need not be one that was given:
  // a showcase without a data directory is told about --data-dir. The --press cases lack a screen,
  // give a time that is no number, or leave the screen name empty; the first --clock case is a day
  // no calendar has.
  struct Case {
    const char* args;
    const char* mentions;
  } cases[] = {{"--bogus", "--bogus"}, {"--seconds abc", "--seconds"}, {"--seed x", "--seed"},
               {"--content-dir /no/such/dir", "--content-dir"}, {"--log-level loud", "--log-level"},
               {"--press Play", "--press"}, {"--press MenuUI/Play@soon", "--press"}, {"--press /Play@3", "--press"},
               {"--clock 2025-02-30T10:00", "--clock"}, {"--clock tomorrow", "--clock"},
               // The showcase never plays on the player's own store.
               {"--showcase --headless --seconds 1", "--data-dir"},
               {"--showcase --quick-match --data-dir /nonexistent-dir", "--showcase"}};
  for (auto& c : cases) {
    Result r = RunGame(c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.output.find(c.mentions), std::string::npos) << r.output;
    // Exactly one line break means one line of explanation, with no usage text or log around it.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
  }
}

TEST(CommandLine, TheShowcaseStagesItsFightsOnTheDataDirectoryItIsGiven) {
  fs::path dir = fs::temp_directory_path() / ("sb-showcase-" + std::to_string(::getpid()));
  // The folder is not made here, so a store found in it afterwards shows that the program created
  // both.
  fs::remove_all(dir);
  Result r = RunGame("--showcase --headless --data-dir " + dir.string() + " --press VideoBuilder/Crowd@1 --seconds 3");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("showcase: the ten-creature fight"), std::string::npos) << r.output;
  EXPECT_TRUE(fs::exists(dir / "store.db")) << "its saves are where it was told";
  fs::remove_all(dir);
}

TEST(CommandLine, VersionAndHelp) {
  EXPECT_EQ(RunGame("--version").code, 0);
  Result help = RunGame("--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
}

TEST(CommandLine, CheckContentPassesOnTheShippedContentAndNamesFaultsInABrokenCopy) {
  Result ok = RunGame("--check-content");
  EXPECT_EQ(ok.code, 0) << ok.output;

  // The faults go into a copy, so the shipped content stays as it is for other tests.
  fs::path copy = fs::temp_directory_path() / ("sb-content-" + std::to_string(::getpid()));
  fs::remove_all(copy);
  fs::copy(SILKBRAWL_CONTENT_DIR, copy, fs::copy_options::recursive);
  // Break one field of a template and list it.
  fs::create_directories(copy / "broken");
  // The stream is a temporary that closes at the end of the statement, so the file is complete on
  // disk before the game starts. The other files below are written the same way.
  std::ofstream(copy / "broken" / "Thing.json") << R"({"name": "Thing", "position": "left"})";
  std::ifstream in(copy / "assets.json");
  std::string index((std::istreambuf_iterator<char>(in)), {});
  in.close();
  // The index is edited as text: the new list goes in directly after the opening brace of "lists",
  // which makes the checker read the broken template as a listed one.
  auto at = index.find("\"lists\"");
  ASSERT_NE(at, std::string::npos);
  at = index.find('{', at);
  index.insert(at + 1, R"( "Broken": ["broken/Thing"], )");
  // If "lists" was empty, the inserted entry's comma would stand right before the closing brace,
  // which is not valid JSON, so it is taken out again.
  if (index.find("], }") != std::string::npos) index.replace(index.find("], }"), 4, "] }");
  std::ofstream(copy / "assets.json") << index;
  // And the layer settings, to see that every fault is reported in one run.
  std::ofstream(copy / "physics.json") << R"({"layers": "World"})";
  // The files no list names are read too: art, sound recipes, the controls, scenarios.
  fs::remove(copy / "sounds" / "click.json");
  // A folder under the recipe's name exists but cannot be read as a file, which is a different
  // fault from a missing one.
  fs::create_directories(copy / "sounds" / "click.json");
  // The number 1e999 is beyond the range of a double, so the file is refused while parsing, before
  // its fields are looked at.
  std::ofstream(copy / "sounds" / "beep.json") << R"({"length": 1e999, "layers": []})";
  // The text stops inside the rect tag, so neither that tag nor the svg element is ever closed.
  std::ofstream(copy / "art" / "crate.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120"><rect x="4")";
  std::ofstream(copy / "art" / "bar.svg") << "GIF89a garbage";
  // Appended, so the shipped controls before it stay valid. The line's number depends on their
  // length, which is why the check below looks for "line " without a number.
  std::ofstream(copy / "input" / "controls.txt", std::ios::app) << "Jump key NoSuchKey\n";
  std::ofstream(copy / "scenarios" / "broken.json") << R"({"seconds": 5, "creatures": [{"level": 0}]})";

  Result bad = RunGame("--check-content --content-dir " + copy.string());
  EXPECT_EQ(bad.code, 1) << bad.output;
  // One run has to report every one of these, so a checker that stops at the first fault fails
  // here. In the last path the 0 is the creature's place in the array, not its level.
  for (const char* fault : {"content/broken/Thing.json: /position", "physics.json: /layers",
                            "content/sounds/click.json: cannot read the file: a directory",
                            "content/sounds/beep.json: not valid JSON", "content/art/crate.svg: cut off",
                            "content/art/bar.svg: text before the <svg> element",
                            "content/input/controls.txt: line ", "unknown key NoSuchKey",
                            "content/scenarios/broken.json: /creatures/0/level"})
    EXPECT_NE(bad.output.find(fault), std::string::npos) << fault << " in\n" << bad.output;

  // The game itself refuses to start on settings it cannot read, and says why.
  Result start = RunGame("--headless --seconds 1 --content-dir " + copy.string());
  // Same code as a failed check: the command line is fine, but the run cannot go ahead.
  EXPECT_EQ(start.code, 1) << start.output;
  EXPECT_NE(start.output.find("physics.json: /layers"), std::string::npos) << start.output;
  fs::remove_all(copy);
}

TEST(CommandLine, TheGamePlaysOnWithASoundRecipeThatIsAFolder) {
  fs::path copy = fs::temp_directory_path() / ("sb-sounds-" + std::to_string(::getpid()));
  fs::remove_all(copy);
  fs::copy(SILKBRAWL_CONTENT_DIR, copy, fs::copy_options::recursive);
  // The loop walks the shipped folder while it changes the copy, because changing a directory
  // during its own iteration can skip or repeat entries.
  for (const auto& e : fs::directory_iterator(SILKBRAWL_CONTENT_DIR "/sounds")) {
    fs::remove(copy / "sounds" / e.path().filename());
    fs::create_directories(copy / "sounds" / e.path().filename());
  }
  // A whole match: shots, blasts, pickups, each with its sound.
  Result r = RunGame("--headless --autoplay --matches 1 --seed 1 --content-dir " + copy.string() + " --data-dir " +
                     (copy / "data").string());
  EXPECT_EQ(r.code, 0) << r.output;
  // The result is printed for a finished match, so finding it shows that play went on to the end
  // without any of the sounds.
  EXPECT_NE(r.output.find("\"result\""), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Sound recipe"), std::string::npos) << "each missing sound is logged";
  fs::remove_all(copy);
}

// Progress that never reached the disk fails a headless run that would have saved it,
// and says so; a run that saves nothing is not troubled.
TEST(CommandLine, AHeadlessRunThatCannotSaveSaysSoAndFails) {
  fs::path dir = fs::temp_directory_path() / ("sb-unsaved-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // A folder cannot be created where a regular file already stands. Unlike withdrawn permissions,
  // this also stops a test run by an administrator.
  std::ofstream(dir / "data") << "a file where the data folder should be";
  // Starts with a space because it is appended directly to the other arguments.
  const std::string data = " --data-dir " + (dir / "data").string();
  // A plain start stays in the menu and saves nothing; a quick match deals its arena.
  for (const char* args :
       {"--headless --autoplay --matches 1 --seed 1", "--headless --quick-match --seconds 5 --seed 1"}) {
    Result r = RunGame(args + data);
    EXPECT_EQ(r.code, 1) << args << "\n" << r.output;
    EXPECT_NE(r.output.find("silkbrawl: progress is not being saved: "), std::string::npos) << args << "\n" << r.output;
  }
  // The same unusable folder, but the render test has no progress to store, so the run must
  // succeed.
  Result still = RunGame("--headless --stage render-test --frames 3" + data);
  EXPECT_EQ(still.code, 0) << still.output;
  fs::remove_all(dir);
}

// Laid out as `cmake --install` does: <prefix>/bin/silkbrawl and <prefix>/share/silkbrawl.
// The prefix is made in the build tree, so the program can be linked there, not copied.
TEST(CommandLine, AnInstalledProgramReadsTheContentBesideItUnlessToldOtherwise) {
  const fs::path prefix = fs::path(SILKBRAWL_EXE).parent_path() / ("install-test-" + std::to_string(::getpid()));
  fs::remove_all(prefix);
  fs::create_directories(prefix / "bin");
  const fs::path exe = prefix / "bin" / "silkbrawl";
  std::error_code ec;
  // A hard link gives the program a path of its own under the prefix without copying it. It works
  // only within one file system, hence the copy when it fails.
  fs::create_hard_link(SILKBRAWL_EXE, exe, ec);
  if (ec) fs::copy_file(SILKBRAWL_EXE, exe);
  const std::string source = SILKBRAWL_CONTENT_DIR, installed = (prefix / "share" / "silkbrawl").string();

  // Nothing beside it (the program in the build tree): the source tree it was built from.
  Result built = RunGame("--check-content", exe.string());
  EXPECT_EQ(built.code, 0) << built.output;
  // The line break after the path pins its end, so a longer path that merely begins with the
  // source folder does not match.
  EXPECT_NE(built.output.find("no faults in " + source + "\n"), std::string::npos) << built.output;

  fs::create_directories(prefix / "share");
  // A link is enough for the content, and the message below must name the installed path rather
  // than the folder it points to. That tells this case apart from the fallback to the source tree.
  fs::create_directory_symlink(source, installed);
  Result ok = RunGame("--check-content", exe.string());
  EXPECT_EQ(ok.code, 0) << ok.output;
  EXPECT_NE(ok.output.find("no faults in " + installed + "\n"), std::string::npos) << ok.output;
  // The installed content is still in place here, so this shows that --content-dir wins over it.
  Result chosen = RunGame("--check-content --content-dir " + source, exe.string());
  EXPECT_NE(chosen.output.find("no faults in " + source + "\n"), std::string::npos) << chosen.output;
  fs::remove_all(prefix);
}

TEST(CommandLine, TheLogAlsoGoesToTheStateDirectoryFromTheChosenLevelUp) {
  // Set up before setenv changes the variable below. Programs started through popen inherit this
  // process's environment, which is how the game learns of the folder.
  EnvGuard state("XDG_STATE_HOME");
  const fs::path dir = fs::temp_directory_path() / ("sb-state-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  setenv("XDG_STATE_HOME", dir.c_str(), 1);
  const fs::path file = dir / "silkbrawl" / "silkbrawl.log";
  auto infoLines = [](const std::string& text) {
    int n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) n += line.find("info ") != std::string::npos;
    return n;
  };
  // A missing file reads as an empty string, which then fails the comparison of line counts.
  auto readFile = [&] {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };

  Result chatty = RunGame("--headless --seconds 1 --seed 1");
  ASSERT_EQ(chatty.code, 0) << chatty.output;
  // Without at least one info line the comparison with the file would be 0 against 0 and prove
  // nothing.
  ASSERT_GT(infoLines(chatty.output), 0) << chatty.output;
  const std::string first = readFile();
  EXPECT_EQ(infoLines(first), infoLines(chatty.output)) << first;

  Result quiet = RunGame("--headless --seconds 1 --seed 1 --log-level warning");
  EXPECT_EQ(quiet.code, 0) << quiet.output;
  EXPECT_EQ(infoLines(quiet.output), 0) << quiet.output;
  const std::string second = readFile();
  EXPECT_EQ(second.substr(0, first.size()), first) << "the next run appends";
  // The file may have gained warnings from the second run, but no info lines: the chosen level
  // holds for the file as well as for the screen.
  EXPECT_EQ(infoLines(second), infoLines(first)) << second;
  fs::remove_all(dir);
}

}  // namespace
