#pragma once
// Tests that play the game in a real window: a shell script drives it under a fresh Xvfb
// screen (xdotool presses keys and clicks), and the test reads what it printed.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace sbtest {

inline bool ToolInstalled(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}
inline bool WindowToolsInstalled() { return ToolInstalled("xvfb-run") && ToolInstalled("xdotool"); }

// Writes `script` to `dir`/session.sh and runs it with bash on a screen of `screen`
// (WxHxDepth), with the game's path and `scriptArg` as its two arguments. Returns what
// the script printed, its errors included.
inline std::string RunWindowSession(const std::filesystem::path& dir, const char* script, const std::string& scriptArg,
                                    const std::string& screen = "1280x720x24") {
  const std::filesystem::path file = dir / "session.sh";
  std::ofstream(file) << script;
  std::string cmd = "xvfb-run -a -s '-screen 0 " + screen + "' bash '" + file.string() + "' '" SILKBRAWL_EXE "' '" +
                    scriptArg + "' 2>&1";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

}  // namespace sbtest
