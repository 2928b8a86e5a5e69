// The executable's two doors into the sandbox: --scenario prints its lines on stdout,
// --lab builds its course and runs.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

// Plays the built game as a child process and judges it from outside, by its exit code and by what
// it prints. RunGame hands its arguments to a shell, drops the error stream so that only standard
// output reaches out, and puts both findings into a Result.
struct Result {
  int code;
  std::string out;
};

Result RunGame(const std::string& args) {
  std::string cmd = std::string(SILKBRAWL_EXE) + " " + args + " 2>/dev/null";
  Result r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  int status = pclose(p);
  // A shell ended by a signal has no exit code and reads as -1, like a failed popen.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(ScenarioExecutable, PlaysAShippedScenarioAndTheLabRuns) {
  Result r = RunGame("--headless --scenario " SILKBRAWL_CONTENT_DIR "/scenarios/jump.json --seconds 1");
  ASSERT_EQ(r.code, 0);
  std::istringstream in(r.out);
  std::string line, last;
  int lines = 0;
  while (std::getline(in, line)) {
    last = line;
    lines++;
  }
  EXPECT_EQ(lines, 50 + 1);
  EXPECT_EQ(nlohmann::json::parse(last)["summary"]["steps"], 50);

  EXPECT_EQ(RunGame("--headless --lab --seconds 2").code, 0);
  EXPECT_EQ(RunGame("--headless --scenario /no/such/scenario.json").code, 1);
}

}  // namespace
