// How the memory of a long headless run moves: plays whole matches with the autoplay
// bot, as `silkbrawl --headless --autoplay` does, and reads the resident memory (and the
// heap in use) as each match ends. Exits with 1 when the last match ends more than the
// budget above where the run stood after the first matches, which load the content,
// the sounds and the art's sizes for good.
//
//   silkbrawl-autoplay-memory [--matches 300] [--from 20] [--budget-kb 2048] [--seed 1] [--every 20]
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Art.h"
#include "engine/storage/Storage.h"
#include "game/match/MatchAutoplay.h"

namespace {

namespace fs = std::filesystem;

long ResidentKb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

long HeapKb() { return static_cast<long>(mallinfo2().uordblks / 1024); }

struct Sample {
  long residentKb, heapKb;
};

// Takes a sample as each match's line is written.
class MatchLines final : public std::streambuf {
 public:
  std::vector<Sample> samples;

 protected:
  int overflow(int c) override {
    if (c == '\n') {
      if (line_.rfind("{\"match\"", 0) == 0) samples.push_back({ResidentKb(), HeapKb()});
      line_.clear();
    } else if (c != EOF) {
      line_ += static_cast<char>(c);
    }
    return c;
  }

 private:
  std::string line_;
};

long Arg(int argc, char** argv, const char* name, long fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return std::atol(argv[i + 1]);
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const int matches = static_cast<int>(Arg(argc, argv, "--matches", 300));
  const int from = static_cast<int>(Arg(argc, argv, "--from", 20));
  const long budgetKb = Arg(argc, argv, "--budget-kb", 2048);
  const long every = std::max(1L, Arg(argc, argv, "--every", 20));
  if (matches <= from) {
    std::fprintf(stderr, "silkbrawl-autoplay-memory: --matches must be above --from\n");
    return 2;
  }

  eng::Log::SetPrintLevel(eng::Log::Level::Error);
  eng::Random::Seed(static_cast<uint64_t>(Arg(argc, argv, "--seed", 1)));
  eng::Assets::SetContentDir(SILKBRAWL_CONTENT_DIR);
  eng::Art::SetContentRoot(SILKBRAWL_CONTENT_DIR);
  eng::Audio::SetContentRoot(SILKBRAWL_CONTENT_DIR);
  fs::path data = fs::temp_directory_path() / ("silkbrawl-memory-" + std::to_string(::getpid()));
  eng::SetDataDirOverride(data);
  std::string error;
  if (!eng::LoadPhysicsSettings(SILKBRAWL_CONTENT_DIR "/physics.json", &error)) {
    std::fprintf(stderr, "silkbrawl-autoplay-memory: %s\n", error.c_str());
    return 2;
  }

  MatchLines lines;
  std::ostream out(&lines);
  sb::AutoplayOptions options;
  options.matches = matches;
  const long startKb = ResidentKb();
  int code = 0;
  {
    eng::Storage store;
    store.Open(data);
    code = sb::MatchAutoplay::Run(options, store, out, std::cerr);
  }
  std::error_code ec;
  fs::remove_all(data, ec);
  if (static_cast<int>(lines.samples.size()) < matches) {
    std::fprintf(stderr, "silkbrawl-autoplay-memory: only %zu of %d matches played (status %d)\n", lines.samples.size(),
                 matches, code);
    return 2;
  }

  std::printf("at start: %ld KB resident\n", startKb);
  std::printf("%8s %14s %10s\n", "match", "resident KB", "heap KB");
  for (int m = 1; m <= matches; ++m)
    if (m == 1 || m == from || m % every == 0 || m == matches) {
      const Sample& s = lines.samples[static_cast<size_t>(m - 1)];
      std::printf("%8d %14ld %10ld\n", m, s.residentKb, s.heapKb);
    }
  const Sample& base = lines.samples[static_cast<size_t>(from - 1)];
  const Sample& last = lines.samples.back();
  long grown = last.residentKb - base.residentKb;
  std::printf("after match %d: %+ld KB resident, %+ld KB heap since match %d (budget %ld KB)\n", matches, grown,
              last.heapKb - base.heapKb, from, budgetKb);
  return grown <= budgetKb ? 0 : 1;
}
