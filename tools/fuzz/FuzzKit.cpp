/*
 * Prepares the process that a fuzz target runs in and stops it when a check fails. Scratch and
 * Setup each do their work in the initializer of a static local, so a target can call them for
 * every input and pays once. Setup takes its data and configuration paths from Scratch, and it
 * must run before the game code looks either up.
 */
#include "FuzzKit.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Art.h"

namespace fuzzkit {

namespace fs = std::filesystem;

const fs::path& Scratch() {
  static const fs::path dir = [] {
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path(ec);
    // The process id keeps fuzzers running side by side out of each other's files.
    fs::path d = base / ("silkbrawl-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(d, ec);
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(Scratch(), ignored);
    });
    return d;
  }();
  return dir;
}

void Setup() {
  static const bool done = [] {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::error_code ec;
    fs::create_directories(Scratch() / "data", ec);
    fs::create_directories(Scratch() / "config", ec);
    ::setenv("XDG_DATA_HOME", (Scratch() / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (Scratch() / "config").c_str(), 1);
    // Every bad input is logged by the game; a million of them only slow the search.
    eng::Log::SetPrintLevel(static_cast<eng::Log::Level>(static_cast<int>(eng::Log::Level::Error) + 1));
    eng::Assets::SetContentDir(SILKBRAWL_CONTENT_DIR);
    eng::Art::SetContentRoot(SILKBRAWL_CONTENT_DIR);
    eng::Audio::SetContentRoot(SILKBRAWL_CONTENT_DIR);
    // Without its layers the process stops here, before any input is blamed for it.
    Check(eng::LoadPhysicsSettings(SILKBRAWL_CONTENT_DIR "/physics.json"), "the shipped layer settings load");
    return true;
  }();
  (void)done;
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
  // Truncating removes the tail of a longer earlier input.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: does not hold: %s\n", what);
  // Unlike assert, this also stops a build with NDEBUG.
  std::abort();
}

}  // namespace fuzzkit
