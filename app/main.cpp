// The silkbrawl executable: reads the command line, loads the content, and runs the
// game in a window or headless.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/Startup.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Loop.h"
#include "engine/platform/Stages.h"

namespace fs = std::filesystem;

namespace {

// Tries each place for assets.json and returns the first directory that has it; the last fallback
// is not checked.
std::string DefaultContentDir(const char* argv0) {
  // Beside an installed binary first (<prefix>/bin/silkbrawl reads <prefix>/share/silkbrawl,
  // wherever the prefix is), then the source tree the binary was built from.
  std::error_code ec;
  // The link names the running binary itself, even when the shell found it through PATH and
  // argv[0] is a bare name.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0, ec);
  // Two steps up from the binary: /opt/game/bin/silkbrawl gives /opt/game/share/silkbrawl.
  fs::path installed = exe.parent_path().parent_path() / "share" / "silkbrawl";
  // With the error code passed in, a path that can't be examined counts as absent instead of
  // throwing.
  if (fs::exists(installed / "assets.json", ec)) return installed.string();
  if (fs::exists(fs::path(SILKBRAWL_CONTENT_DIR) / "assets.json", ec)) return SILKBRAWL_CONTENT_DIR;
  // Relative, so it depends on the directory the program is started from.
  return "content";
}

}  // namespace

int main(int argc, char** argv) {
  // The options below write straight into these fields, so a default from Options stands wherever
  // an option is not given.
  sb::app::Options opt;
  bool version = false;

  CLI::App cli{"Silkbrawl: a 2D physics brawler with many-legged fighters.", "silkbrawl"};
  cli.set_help_flag("-h,--help", "Show this help and exit");
  cli.add_flag("--version", version, "Show the version and exit");
  cli.add_flag("--headless", opt.headless, "Run without a window or sound, on a virtual clock");
  // An empty string from the validator means the value is accepted. "-3" gives "must be 0 or more"
  // and "abc" gives "'abc' is not a number". The default of -1 is never checked, so it can stand
  // for no limit given.
  cli.add_option("--seconds", opt.seconds, "Run this many seconds of game time, then exit")
      ->check(CLI::Validator(
          [](std::string& v) {
            try {
              return std::stod(v) >= 0 ? std::string() : std::string("must be 0 or more");
            } catch (...) {
              return std::string("'") + v + "' is not a number";
            }
          },
          "SECONDS"));
  // The handle is kept because the seed's value alone can't show whether it was given.
  auto* seedOption = cli.add_option("--seed", opt.seed, "Seed for the random generator (the same seed plays the same)");
  cli.add_option("--data-dir", opt.dataDir, "Where saves live (default: $XDG_DATA_HOME/silkbrawl)");
  cli.add_option("--content-dir", opt.contentDir, "Where the game's content is read from")->check(CLI::ExistingDirectory);
  cli.add_flag("--check-content", opt.checkContent, "Load every asset, report every fault, exit 1 if any");
  cli.add_option("--screenshot", opt.screenshot, "Write the last frame to this PNG file and exit");
  cli.add_option("--frames", opt.frames, "Run this many frames, then exit")->check(CLI::PositiveNumber);
  cli.add_option("--stage", opt.stage, "Start on a named stage instead of the game (see --list-stages)");
  cli.add_flag("--list-stages", opt.listStages, "List the named stages and exit");
  cli.add_option("--scenario", opt.scenario, "Play a scenario file headless and print what happens");
  // Run turns this into the stage name "lab", replacing a --stage given with it.
  cli.add_flag("--lab", opt.lab, "Open the creature lab: a course to steer the creature through by hand");
  cli.add_flag("--quick-match", opt.quickMatch, "Start a normal match at once (no menu)");
  cli.add_flag("--showcase", opt.showcase,
               "Stage fights for recording, on the saves of --data-dir only (never your own): keypad + or F5 "
               "a ten-creature fight, keypad - or F6 its end, keypad 1 or F7 a random weapon; F1 / F2 a duel "
               "and its end, F3 / F4 a second duel; F8 the next weapon in a normal match; the buttons on the left "
               "do the same");
  cli.add_flag("--report-play", opt.reportPlay,
               "Print the player's jumps, shots, weapons and place in every match as 'match:' lines");
  // Kept as plain text here. Run parses the presses and the --clock value before any scene is
  // built and returns 2 for a bad one.
  cli.add_option("--press", opt.presses,
                 "Press a screen's button at T seconds of the run: \"Screen/Button@T\" (repeatable), "
                 "for example \"MenuUI/Play@8\"");
  cli.add_option("--clock", opt.clock,
                 "The local date and time the game's calendar starts at, YYYY-MM-DDTHH:MM (days, weeks, "
                 "seasons and timers run on from there with the game)");
  cli.add_flag("--fullscreen", opt.fullscreen, "Start in full screen");
  // Left empty when not given, and Run then leaves the loop's own vsync value alone.
  cli.add_option("--vsync", opt.vsync, "For this run: one picture per display refresh (on) or not (off)")
      ->check(CLI::IsMember({"on", "off"}));
  // 0 is a real choice here, no limit, so "not given" is the default -1, which the check keeps
  // anyone from typing.
  cli.add_option("--frame-limit", opt.frameLimit, "For this run: at most this many frames a second with vsync off (0: no limit)")
      ->check(CLI::IsMember({30, 60, 120, 144, 0}));
  cli.add_option("--log-level", opt.logLevel,
                 "Log lines from this level up (info, warning or error; default info), to the terminal "
                 "and to $XDG_STATE_HOME/silkbrawl/silkbrawl.log")
      ->check(CLI::IsMember({"info", "warning", "error"}));
  // Options that depend on each other are not checked here: --autoplay without --headless parses,
  // and Run refuses it with code 2.
  cli.add_flag("--autoplay", opt.autoplay, "With --headless: a bot plays whole matches, one JSON line each (on a first run the tutorial before them), then the computer creatures' hits by weapon family");
  cli.add_option("--matches", opt.matches, "With --autoplay: how many matches (default 1)")->check(CLI::PositiveNumber);
  // Must be positive because 0 is the value that keeps the saved level.
  cli.add_option("--level", opt.level, "With --autoplay: the player's level to start from")->check(CLI::PositiveNumber);
  cli.add_option("--revive", opt.revive, "With --autoplay: answer the revival offer yes or no (default yes)")
      ->check(CLI::IsMember({"yes", "no"}));
  cli.add_option("--spend", opt.spend,
                 "With --autoplay: between matches collect the season pass and buy and upgrade what the "
                 "coins and gems allow, yes or no (default no)")
      ->check(CLI::IsMember({"yes", "no"}));
  cli.add_option("--sponsor", opt.sponsor,
                 "With --autoplay: answer the sponsor breaks (the doubled daily reward, the results' x5 coins) "
                 "yes or no (default yes)")
      ->check(CLI::IsMember({"yes", "no"}));
  // Empty leaves the saved setting as it is; "always" stores true and "rest" stores false.
  cli.add_option("--mouse-aim", opt.mouseAim,
                 "Aim with the mouse: 'rest' (the creature aims by itself once the pointer rests, the default) "
                 "or 'always'; kept as your setting")
      ->check(CLI::IsMember({"rest", "always"}));

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::printf("%s", cli.help().c_str());
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "silkbrawl: %s (see --help)\n", e.what());
    // Code 2 marks a command line that can't be used, as it does in Run.
    return 2;
  }
  // Tells "--seed 0" from no seed at all; without one, Run seeds from the current time. The count
  // is known only after parsing.
  opt.seedGiven = seedOption->count() > 0;
  // Comes after parsing, so --version beside an unknown option still fails with code 2.
  if (version) {
    std::printf("silkbrawl %s\n", SILKBRAWL_VERSION);
    return 0;
  }
  // Looked up only when --content-dir was not given, so a directory named by the user is never
  // overridden.
  if (opt.contentDir.empty()) opt.contentDir = DefaultContentDir(argv[0]);
  return sb::app::Run(opt);
}
