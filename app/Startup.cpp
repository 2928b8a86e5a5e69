#include "app/Startup.h"

#include "app/GameScenes.h"
#include "app/MatchReport.h"
#include "app/PressScript.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Loop.h"
#include "engine/platform/Stages.h"
#include "engine/render/Art.h"
#include "engine/storage/Storage.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/SaveValues.h"
#include "game/economy/UserData.h"
#include "game/match/MatchAutoplay.h"
#include "game/modes/ScenarioRunner.h"
#include "game/modes/TutorialController.h"

namespace sb::app {

namespace {

int CheckContent() {
  auto faults = eng::Assets::CheckAll();
  for (auto& f : faults) std::fprintf(stderr, "%s\n", f.what());
  if (!faults.empty()) {
    std::fprintf(stderr, "silkbrawl: %zu content fault%s found\n", faults.size(), faults.size() == 1 ? "" : "s");
    return 1;
  }
  std::printf("content: no faults in %s\n", eng::Assets::ContentDir().c_str());
  return 0;
}

// A run that wrote progress which never reached the disk says so and fails: a script
// must not take it for a saved one.
int UnlessProgressWasLost(const eng::Storage& store, int code) {
  if (store.LostWrites() == 0) return code;
  std::fprintf(stderr, "silkbrawl: progress is not being saved: %s\n", store.NotSaving().c_str());
  return 1;
}

// The log goes to the terminal and to the log file, from --log-level up.
void StartLog(const std::string& level) {
  eng::Log::SetPrintLevel(level == "error"     ? eng::Log::Level::Error
                          : level == "warning" ? eng::Log::Level::Warning
                                               : eng::Log::Level::Info);
  const std::filesystem::path file = LogFilePath();
  if (file.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  eng::Log::SetFile(file.string());
}

bool DisplayAvailable() {
  // Without these SDL quietly falls back to an invisible off-screen window.
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

}  // namespace

std::string LogFilePath() {
  // The base directory rules ignore a relative $XDG_STATE_HOME.
  const char* xdg = std::getenv("XDG_STATE_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/silkbrawl/silkbrawl.log";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.local/state/silkbrawl/silkbrawl.log";
  return {};
}

int Run(Options opt) {
  StartLog(opt.logLevel);
  eng::Random::Seed(opt.seedGiven ? opt.seed : static_cast<uint64_t>(std::time(nullptr)));
  eng::Assets::SetContentDir(opt.contentDir);
  eng::Art::SetContentRoot(opt.contentDir);
  eng::Audio::SetContentRoot(opt.contentDir);
  if (!opt.dataDir.empty()) eng::SetDataDirOverride(opt.dataDir);

  if (opt.checkContent) return CheckContent();
  std::string error;
  if (!eng::LoadPhysicsSettings(opt.contentDir + "/physics.json", &error)) {
    std::fprintf(stderr, "silkbrawl: %s (run --check-content for every fault)\n", error.c_str());
    return 1;
  }
  if (opt.listStages) {
    for (auto& n : eng::Stages::Names()) std::printf("%s\n", n.c_str());
    return 0;
  }

  // A scenario is a measurement: it always plays headless, on the seed its file names.
  if (!opt.scenario.empty()) return ScenarioRunner::RunFile(opt.scenario, std::cout, std::cerr, opt.seconds);

  // The presses and the calendar are read before anything runs: a bad one ends the run.
  std::vector<Press> presses;
  for (const std::string& text : opt.presses) {
    std::string error;
    std::optional<Press> p = ParsePress(text, &error);
    if (!p) {
      std::fprintf(stderr, "silkbrawl: %s\n", error.c_str());
      return 2;
    }
    presses.push_back(*p);
  }
  GameClock::LocalTime clockStart = GameClock::WallClockNow();
  if (!opt.clock.empty()) {
    std::optional<GameClock::LocalTime> start = GameClock::Parse(opt.clock);
    if (!start) {
      std::fprintf(stderr, "silkbrawl: --clock %s: not a date and time of the form YYYY-MM-DDTHH:MM\n", opt.clock.c_str());
      return 2;
    }
    clockStart = *start;
  }

  // The showcase fills its store with whatever a recording needs: never the player's.
  if (opt.showcase) {
    if (opt.dataDir.empty()) {
      std::fprintf(stderr, "silkbrawl: --showcase does not run on your own saves; give it a data directory of its own with --data-dir DIR\n");
      return 2;
    }
    if (!opt.stage.empty() || opt.lab || opt.quickMatch || opt.autoplay) {
      std::fprintf(stderr, "silkbrawl: --showcase starts its own scene; leave out --stage, --lab, --quick-match and --autoplay\n");
      return 2;
    }
  }

  // The player's save data: one store for the whole run, given to every scene with the
  // game's calendar.
  eng::Storage store;
  store.Open(eng::DataDir());
  const RunServices services{&store, clockStart};
  if (!opt.mouseAim.empty()) SaveValues::SetFlag(store, SaveKeys::MouseAimAlways, opt.mouseAim == "always");

  if (opt.autoplay) {
    if (!opt.headless) {
      std::fprintf(stderr, "silkbrawl: --autoplay runs only with --headless\n");
      return 2;
    }
    AutoplayOptions autoplay;
    autoplay.matches = opt.matches;
    if (opt.level > 0) autoplay.level = opt.level;
    autoplay.revive = opt.revive == "yes";
    autoplay.spend = opt.spend == "yes";
    autoplay.sponsor = opt.sponsor == "yes";
    autoplay.clockStart = clockStart;
    autoplay.tutorial = [](eng::Scene& scene) { TutorialController::Build(scene); };
    return UnlessProgressWasLost(store, MatchAutoplay::Run(autoplay, store, std::cout, std::cerr));
  }

  if (!opt.headless && !DisplayAvailable()) {
    std::fprintf(stderr, "silkbrawl: no display to open a window on; use --headless to run without one\n");
    return 1;
  }

  if (opt.lab) opt.stage = "lab";
  MatchPlayByPlay() = opt.reportPlay;
  if (opt.quickMatch) {
    if (!opt.stage.empty()) {
      std::fprintf(stderr, "silkbrawl: --quick-match starts its own scene; leave out --stage and --lab\n");
      return 2;
    }
    opt.stage = "quick-match";
  }
  eng::SceneManager::Reset();
  if (opt.showcase) {
    eng::SceneManager::RegisterScene("Showcase", [services](eng::Scene& s) {
      InstallRunServices(s, services);
      BuildShowcase(s);
    });
    eng::SceneManager::LoadScene("Showcase");
  } else if (!opt.stage.empty()) {
    const eng::Stages::Builder* build = eng::Stages::Find(opt.stage);
    if (!build) {
      std::fprintf(stderr, "silkbrawl: no stage named %s (see --list-stages)\n", opt.stage.c_str());
      return 2;
    }
    eng::SceneManager::RegisterScene(opt.stage, [services, build](eng::Scene& s) {
      InstallRunServices(s, services);
      (*build)(s);
    });
    eng::SceneManager::LoadScene(opt.stage);
  } else {
    // A plain start: the splash, the loading screen, the menu.
    RegisterGameScenes(services);
    eng::SceneManager::LoadScene("Start");
  }

  // The presses are made as their time comes, before the frame that is then due.
  PressScript script(std::move(presses));
  int pressFailed = 0;
  if (!script.done())
    eng::Loop::SetBeforeFrame([&script, &pressFailed] {
      std::string error;
      if (script.Run(eng::SceneManager::Active(), eng::Time::unscaledTime(), &error)) return true;
      std::fprintf(stderr, "silkbrawl: %s\n", error.c_str());
      pressFailed = 2;
      return false;
    });

  eng::LoopOptions loop;
  loop.seconds = opt.seconds;
  loop.frames = opt.frames;
  loop.screenshot = opt.screenshot;
  loop.fullscreen = opt.fullscreen;
  if (!opt.vsync.empty()) loop.vsync = opt.vsync == "on" ? 1 : 0;
  loop.frameLimit = opt.frameLimit;
  int code = opt.headless ? UnlessProgressWasLost(store, eng::Loop::RunHeadless(loop)) : eng::Loop::RunWindowed(loop);
  eng::Loop::SetBeforeFrame({});
  eng::SceneManager::Reset();
  return pressFailed ? pressFailed : code;
}

}  // namespace sb::app
