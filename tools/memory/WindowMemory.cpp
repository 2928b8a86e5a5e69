// The most memory a windowed quick match holds: starts the game in a window
// (`--quick-match --seconds 40` on a fresh data directory) once a seed and reads each
// run's peak resident size from the system as the run ends. Exits with 1 when a run
// peaks above the limit or does not end well. Needs a display (xvfb-run will do).
//
//   silkbrawl-window-memory --game build/app/silkbrawl [--runs 3] [--seconds 40] [--limit-mb 120]
#include <CLI/CLI.hpp>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Run {
  bool ended = false;  // exited with 0
  long peakKb = 0;
};

Run Play(const std::string& game, const fs::path& dataDir, int seed, double seconds) {
  std::vector<std::string> args = {game,       "--data-dir", dataDir.string(), "--seed", std::to_string(seed),
                                   "--quick-match", "--seconds", std::to_string(seconds), "--log-level", "warning"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  Run run;
  const pid_t child = fork();
  if (child < 0) return run;
  if (child == 0) {
    // The game's own lines would drown the figures.
    if (std::FILE* quiet = std::freopen("/dev/null", "w", stdout)) (void)quiet;
    execv(game.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return run;
  run.ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.peakKb = usage.ru_maxrss;  // kilobytes on Linux
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  std::string game;
  int runs = 3;
  double seconds = 40, limitMb = 120;
  CLI::App cli{"The peak resident memory of windowed quick matches.", "silkbrawl-window-memory"};
  cli.add_option("--game", game, "The silkbrawl program to start")->required()->check(CLI::ExistingFile);
  cli.add_option("--runs", runs, "How many matches, seeds 1 to N (default 3)")->check(CLI::PositiveNumber);
  cli.add_option("--seconds", seconds, "How long each runs, in game seconds (default 40)")->check(CLI::PositiveNumber);
  cli.add_option("--limit-mb", limitMb, "Fail when a run peaks above this (default 120)")->check(CLI::PositiveNumber);
  CLI11_PARSE(cli, argc, argv);

  std::error_code ec;
  const fs::path root = fs::temp_directory_path(ec) / ("silkbrawl-window-memory-" + std::to_string(getpid()));
  bool ok = true;
  long highest = 0;
  for (int seed = 1; seed <= runs; ++seed) {
    const fs::path dataDir = root / std::to_string(seed);
    fs::create_directories(dataDir, ec);
    if (ec) {
      std::fprintf(stderr, "silkbrawl-window-memory: cannot make %s: %s\n", dataDir.c_str(), ec.message().c_str());
      return 1;
    }
    const Run run = Play(game, dataDir, seed, seconds);
    const double mb = static_cast<double>(run.peakKb) / 1024.0;
    std::printf("seed %d: peak resident %.1f MB%s\n", seed, mb, run.ended ? "" : " (the game did not end well)");
    std::fflush(stdout);
    ok = ok && run.ended && mb <= limitMb;
    highest = std::max(highest, run.peakKb);
  }
  fs::remove_all(root, ec);
  std::printf("highest: %.1f MB (limit %.0f MB)\n", static_cast<double>(highest) / 1024.0, limitMb);
  return ok ? 0 : 1;
}
