#pragma once
// What the executable does once the command line is read.
#include <cstdint>
#include <string>
#include <vector>

namespace sb::app {

struct Options {
  bool headless = false;
  double seconds = -1;
  uint64_t seed = 0;
  bool seedGiven = false;
  std::string dataDir;
  std::string contentDir;
  bool checkContent = false;
  std::string screenshot;
  long frames = -1;
  std::string stage;
  bool listStages = false;
  std::string scenario;
  bool lab = false;
  bool fullscreen = false;
  // For this run only, over the video settings: "on" or "off"; frames a second (0: no limit).
  std::string vsync;
  int frameLimit = -1;
  bool quickMatch = false;  // a normal match at once, without the menu
  bool showcase = false;    // the recording build with its staged fights (own data directory only)
  bool reportPlay = false;  // the matches' play-by-play lines
  // "Screen/Action@T": presses to make as the run goes.
  std::vector<std::string> presses;
  // "YYYY-MM-DDTHH:MM": the local date and time the game's calendar starts at.
  std::string clock;
  // Whole matches played headless by a bot.
  bool autoplay = false;
  int matches = 1;
  int level = 0;  // 0: the saved level
  std::string revive = "yes";
  std::string spend = "no";
  std::string sponsor = "yes";  // how the bot answers the sponsor breaks
  // "always": the held weapon keeps to the mouse pointer; "rest": the creature aims by
  // itself again once the pointer rests. Saved as the player's setting; empty: unchanged.
  std::string mouseAim;
  std::string logLevel = "info";  // info, warning or error
};

// Where the log is kept: $XDG_STATE_HOME/silkbrawl/silkbrawl.log, else
// ~/.local/state/silkbrawl/silkbrawl.log.
std::string LogFilePath();

// Loads the content and runs; returns the process exit code.
int Run(Options opt);

}  // namespace sb::app
