// Under a virtual X server the only GL is one that rasterizes on the processor, and the
// window draws with SDL's software renderer instead. The game finds that out in a child
// process: its own process never loads that GL (Mesa's driver and its shader compiler,
// some 60 MB it would keep), which is what keeps a windowed match's memory down.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "support/WindowSession.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSession = R"sh(
start --quick-match --report-play --seconds 6
if ! wait_for "match: loadout"; then echo "the loadout never opened"; kill "$pid" 2>/dev/null; exit 3; fi
echo "gl libraries mapped: $(grep -c -E 'libLLVM|_dri\.so|libGLX_mesa' /proc/$pid/maps)"
wait "$pid"; echo "exit $?"
)sh";

TEST(ProcessorGl, TheWindowDrawsInSoftwareWithoutLoadingTheGl) {
  if (!sbtest::ToolInstalled("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  fs::path dir = fs::temp_directory_path() / ("silkbrawl-processor-gl-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::string session = sbtest::RunWindowSession(dir, kSession);
  std::stringstream game;
  game << std::ifstream(dir / "game.txt").rdbuf();
  fs::remove_all(dir);
  SCOPED_TRACE("session:\n" + session + "\ngame:\n" + game.str());
  EXPECT_NE(session.find("gl libraries mapped: 0"), std::string::npos);
  EXPECT_NE(session.find("exit 0"), std::string::npos);
}

}  // namespace
