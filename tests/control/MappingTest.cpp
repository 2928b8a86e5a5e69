// The controls file: the shipped one binds what the game promises, a player's file
// changes only what it names, and a line that cannot be read is reported with its
// number and skipped without costing the rest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "control/ControlFixture.h"
#include "engine/input/Input.h"
#include "storage/TempDir.h"

using namespace controltest;
namespace Input = eng::Input;

namespace {

// The macro has to expand to a string literal, since the two parts are joined by the compiler as
// adjacent literals.
const std::string kShipped = SILKBRAWL_CONTENT_DIR "/input/controls.txt";

class MappingTest : public ::testing::Test {
 protected:
  // Each test starts from the shipped bindings alone. A shipped file with even one unreadable line
  // fails here, before the test body runs.
  void SetUp() override {
    Input::Reset();
    ASSERT_TRUE(Input::LoadMappingFile(kShipped).empty());
  }
  // The input state is shared by the whole process, so keys, pad values and bindings left by a
  // test would otherwise reach the next one.
  void TearDown() override { Input::Reset(); }
  // Whether holding the key alone gives the action (and, for an axis, which way).
  static float WithKey(int key, const char* action, bool axis) {
    // The value is read while the key is down, with no frame in between, and the key is let go
    // before returning so that the next call again tests one key alone. A button is turned into 1
    // or 0 to share a table with the axes.
    Input::KeyDown(key);
    float v = axis ? Input::GetAxis(action) : (Input::GetButton(action) ? 1.f : 0.f);
    Input::KeyUp(key);
    return v;
  }
  std::string Write(const std::string& text) {
    std::string path = (dir.path() / "controls.txt").string();
    // The stream is a temporary, closed and flushed at the end of this statement, so the file is
    // complete before its path is returned. A second call in the same test would overwrite the
    // first file.
    std::ofstream(path) << text;
    return path;
  }
  TempDir dir;
};

TEST_F(MappingTest, TheShippedControlsBindTheKeysTheGamePromises) {
  struct Case {
    const char* name;
    int key;
    const char* action;
    bool axis;
    float expected;
  };
  const Case cases[] = {
      {"Left", kLeft, "MoveX", true, -1}, {"Right", kRight, "MoveX", true, 1}, {"A", kA, "MoveX", true, -1},
      {"D", kD, "MoveX", true, 1},        {"W", kW, "MoveY", true, 1},         {"S", kS, "MoveY", true, -1},
      {"Space", kSpace, "Jump", false, 1}, {"J", kJ, "Fire", false, 1},        {"K", kK, "PickUp", false, 1},
      {"Escape", kEscape, "Pause", false, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(WithKey(c.key, c.action, c.axis), c.expected) << c.name;

  // The pad inputs below are never released. Each check asks about a different action, so they do
  // not disturb one another, and TearDown clears them.
  Input::PadAxis(kLeftX, -0.8f);
  EXPECT_FLOAT_EQ(Input::GetAxis("MoveX"), -0.8f) << "the left stick";
  Input::PadAxis(kRightTrigger, 0.9f);
  EXPECT_TRUE(Input::GetButton("Fire")) << "the right trigger";
  Input::PadButtonDown(kPadA);
  EXPECT_TRUE(Input::GetButton("Jump")) << "the gamepad's a";
  Input::PadButtonDown(kPadB);
  EXPECT_TRUE(Input::GetButton("PickUp")) << "the gamepad's b";
}

TEST_F(MappingTest, APlayersFileChangesWhatItNamesAndSkipsWhatItCannotRead) {
  std::string path = Write(
      "# my keys\n"
      "Jump   key W\n"               // 2: Jump moves from Space to W
      "Fire   key NoSuchKey\n"       // 3: unknown key
      "Fire   mouse left\n"          // 4: unknown device
      "MoveX  key Q -x\n"            // 5: not a number
      "PickUp\n"                     // 6: no device
      "PickUp button nosuchbutton\n" // 7: unknown button
      "   \n"
      "PickUp key L\n");             // 9: PickUp moves from K to L
  std::vector<std::string> problems = Input::LoadMappingFile(path, true);

  ASSERT_EQ(problems.size(), 5u);
  const char* lines[] = {": line 3:", ": line 4:", ": line 5:", ": line 6:", ": line 7:"};
  for (size_t i = 0; i < problems.size(); ++i) {
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the message begins with the file's path.
    EXPECT_EQ(problems[i].rfind(path, 0), 0u) << problems[i];
    EXPECT_NE(problems[i].find(lines[i]), std::string::npos) << problems[i];
  }
  EXPECT_EQ(WithKey(kW, "Jump", false), 1) << "the new jump key";
  EXPECT_EQ(WithKey(kSpace, "Jump", false), 0) << "a rebound action loses its old keys";
  EXPECT_EQ(WithKey(kJ, "Fire", false), 1) << "only bad lines named Fire: it keeps its keys";
  EXPECT_EQ(WithKey(kA, "MoveX", true), -1) << "MoveX had no good line: it keeps its keys";
  EXPECT_EQ(WithKey(kK, "PickUp", false), 0) << "PickUp was rebound to L";
  EXPECT_EQ(WithKey(kEscape, "Pause", false), 1) << "an action the file does not name";
}

// A missing file gives one problem that names it. Space must still jump afterwards, so the old
// bindings may not be dropped before the file has been opened.
TEST_F(MappingTest, AFileThatCannotBeReadLeavesTheControlsAsTheyWere) {
  std::vector<std::string> problems = Input::LoadMappingFile((dir.path() / "missing.txt").string(), true);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("missing.txt"), std::string::npos);
  EXPECT_EQ(WithKey(kSpace, "Jump", false), 1);
}

// The cases change environment variables of the whole process, so both are saved before each test
// and put back after it.
class ConfigDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Save("XDG_CONFIG_HOME", xdg_);
    Save("HOME", home_);
  }
  void TearDown() override {
    Restore("XDG_CONFIG_HOME", xdg_);
    Restore("HOME", home_);
  }
  static void Save(const char* name, std::optional<std::string>& out) {
    // The text is copied because a later setenv may invalidate the pointer from getenv. An unset
    // variable leaves the optional empty, which keeps it distinct from one set to an empty string.
    if (const char* v = std::getenv(name)) out = v;
  }
  static void Restore(const char* name, const std::optional<std::string>& v) {
    if (v) setenv(name, v->c_str(), 1);
    else unsetenv(name);
  }
  std::optional<std::string> xdg_, home_;
};

TEST_F(ConfigDirTest, TheConfigurationDirectoryFollowsTheBaseDirectoryRules) {
  struct Case {
    const char* name;
    const char* xdg;  // nullptr: unset
    const char* home;
    std::string expected;
  };
  const Case cases[] = {
      {"XDG_CONFIG_HOME set", "/tmp/cfg", "/home/p", "/tmp/cfg/silkbrawl"},
      {"XDG_CONFIG_HOME unset", nullptr, "/home/p", "/home/p/.config/silkbrawl"},
      {"XDG_CONFIG_HOME empty", "", "/home/p", "/home/p/.config/silkbrawl"},
      {"XDG_CONFIG_HOME relative, which the rules say to ignore", "cfg", "/home/p", "/home/p/.config/silkbrawl"},
      {"neither", nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    // Restore serves here as the setter: nullopt unsets the variable. The null check must come
    // first, since a std::string cannot be built from a null pointer. An absolute XDG path wins;
    // when it is unset, empty or relative, HOME with /.config is used, and without either the
    // result is empty.
    Restore("XDG_CONFIG_HOME", c.xdg ? std::optional<std::string>(c.xdg) : std::nullopt);
    Restore("HOME", c.home ? std::optional<std::string>(c.home) : std::nullopt);
    EXPECT_EQ(Input::ConfigDir(), c.expected) << c.name;
  }
}

}  // namespace
