#include "app/Startup.h"
#include "app/stages/QuickMatch.h"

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
#include "engine/physics/Physics2D.h"
#include "engine/platform/Loop.h"
#include "engine/platform/Stages.h"
#include "engine/render/Art.h"
#include "engine/storage/Storage.h"
#include "game/economy/UserData.h"
#include "game/match/MatchAutoplay.h"
#include "game/modes/ScenarioRunner.h"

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

  // The player's save data: one store for the whole run, given to every scene.
  eng::Storage store;
  store.Open(eng::DataDir());

  if (opt.autoplay) {
    if (!opt.headless) {
      std::fprintf(stderr, "silkbrawl: --autoplay runs only with --headless\n");
      return 2;
    }
    AutoplayOptions autoplay;
    autoplay.matches = opt.matches;
    if (opt.level > 0) autoplay.level = opt.level;
    autoplay.revive = opt.revive == "yes";
    return UnlessProgressWasLost(store, MatchAutoplay::Run(autoplay, store, std::cout, std::cerr));
  }

  if (!opt.headless && !DisplayAvailable()) {
    std::fprintf(stderr, "silkbrawl: no display to open a window on; use --headless to run without one\n");
    return 1;
  }

  if (opt.lab) opt.stage = "lab";
  QuickMatchPlayByPlay() = opt.reportPlay;
  if (opt.quickMatch) {
    if (!opt.stage.empty()) {
      std::fprintf(stderr, "silkbrawl: --quick-match starts its own scene; leave out --stage and --lab\n");
      return 2;
    }
    opt.stage = "quick-match";
  }
  // Until the game has its menu, a plain start plays a match (or, without one, opens the lab).
  if (opt.stage.empty() && !eng::SceneManager::HasScene("Start")) {
    for (const char* first : {"quick-match", "lab"})
      if (eng::Stages::Find(first)) {
        opt.stage = first;
        break;
      }
  }
  eng::SceneManager::Reset();
  if (!opt.stage.empty()) {
    const eng::Stages::Builder* build = eng::Stages::Find(opt.stage);
    if (!build) {
      std::fprintf(stderr, "silkbrawl: no stage named %s (see --list-stages)\n", opt.stage.c_str());
      return 2;
    }
    eng::SceneManager::RegisterScene(opt.stage, [&store, build](eng::Scene& s) {
      UserData::Install(s, store);
      (*build)(s);
    });
    eng::SceneManager::LoadScene(opt.stage);
  } else if (eng::SceneManager::HasScene("Start")) {
    eng::SceneManager::LoadScene("Start");
  }

  eng::LoopOptions loop;
  loop.seconds = opt.seconds;
  loop.frames = opt.frames;
  loop.screenshot = opt.screenshot;
  loop.fullscreen = opt.fullscreen;
  int code = opt.headless ? UnlessProgressWasLost(store, eng::Loop::RunHeadless(loop)) : eng::Loop::RunWindowed(loop);
  eng::SceneManager::Reset();
  return code;
}

}  // namespace sb::app
