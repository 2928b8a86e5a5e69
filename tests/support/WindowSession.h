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

// What every session script starts with. It has $exe (the game) and $dir (the test's
// folder, which also holds the game's configuration, saves and log, so a session never
// touches the player's), and:
//   start ARGS...   runs the game with ARGS in the background, its output in $out, $pid
//   wait_for TEXT   waits until the game printed TEXT; fails if it ended first or 30 s
//                   went by (a sanitizer build on a busy machine starts slowly)
//   find_window     puts the game's window id in $wid; fails if there is none
inline constexpr const char* kSessionPrelude = R"sh(set -u
exe="$1"; dir="$2"
# Under the sanitizers the X11 and D-Bus libraries behind the window leak a little at
# exit; our own code is leak-checked by the headless tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" XDG_STATE_HOME="$dir/state"
out="$dir/game.txt"
start() {
  env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$exe" "$@" >"$out" 2>&1 &
  pid=$!
}
wait_for() {
  for i in $(seq 1 600); do
    grep -q "$1" "$out" && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}
# The window may be named a moment after the game says it is ready: look for a while.
find_window() {
  for i in $(seq 1 100); do
    wid=$(xdotool search --name '^Silkbrawl$' | head -n 1)
    [ -n "$wid" ] && return 0
    sleep 0.05
  done
  return 1
}
)sh";

// Writes the prelude and `script` to `dir`/session.sh and runs it with bash on a screen
// of `screen` (WxHxDepth), with the game's path and `dir` as its two arguments. Returns
// what the script printed, its errors included; the game's own output is in
// `dir`/game.txt.
inline std::string RunWindowSession(const std::filesystem::path& dir, const char* script,
                                    const std::string& screen = "1280x720x24") {
  const std::filesystem::path file = dir / "session.sh";
  std::ofstream(file) << kSessionPrelude << script;
  std::string cmd = "xvfb-run -a -s '-screen 0 " + screen + "' bash '" + file.string() + "' '" SILKBRAWL_EXE "' '" +
                    dir.string() + "' 2>&1";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

}  // namespace sbtest
