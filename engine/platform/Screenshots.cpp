/*
 * Saves the renderer's picture as a PNG and tells the player on screen how it went. Save takes the
 * folder from Dir, makes it if needed, gets an unused name from NewPath and writes there. Dir
 * prefers the user's pictures folder, named by the environment or else by user-dirs.dirs, and
 * falls back on the game's data folder.
 */
#include "engine/platform/Screenshots.h"

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/ScreenMessage.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Files.h"
#include "engine/storage/Storage.h"

namespace eng::Screenshots {
namespace {

namespace fs = std::filesystem;

std::string Home() {
  const char* home = std::getenv("HOME");
  return home ? home : "";
}

// XDG_PICTURES_DIR's line in user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures", where
// the value is "$HOME/..." or an absolute path.
std::optional<fs::path> PicturesFromUserDirs() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored in favour of ~/.config; without HOME there is then
  // nowhere to look.
  fs::path file = config && config[0] == '/' ? fs::path(config) : Home().empty() ? fs::path() : fs::path(Home()) / ".config";
  if (file.empty()) return std::nullopt;
  std::optional<std::string> text = ReadFile(file / "user-dirs.dirs");
  if (!text) return std::nullopt;
  std::istringstream in(*text);
  std::optional<fs::path> found;
  for (std::string line; std::getline(in, line);) {
    const std::string key = "XDG_PICTURES_DIR=";
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    std::string value = line.substr(start + key.size());
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) value.pop_back();
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // The slash keeps a name such as $HOMEWORK out. substr(5) drops $HOME, so with /home/player as
    // home "$HOME/Pictures" becomes /home/player/Pictures.
    if (value == "$HOME" || value.rfind("$HOME/", 0) == 0) {
      if (Home().empty()) continue;
      value = Home() + value.substr(5);
    }
    // A relative value is passed over and leaves an earlier good line standing.
    if (value.empty() || value[0] != '/') continue;
    found = fs::path(value);  // the last line wins, as in a shell
  }
  return found;
}

std::optional<fs::path> PicturesDir() {
  std::optional<fs::path> dir;
  const char* env = std::getenv("XDG_PICTURES_DIR");
  if (env && env[0] == '/') dir = fs::path(env);
  else dir = PicturesFromUserDirs();
  // A user directory set to the home directory is one the user has switched off.
  auto same = [](fs::path a, fs::path b) {
    // "/home/player/" is "/home/player"
    return (a.lexically_normal() / "").lexically_normal() == (b.lexically_normal() / "").lexically_normal();
  };
  if (dir && !Home().empty() && same(*dir, Home())) return std::nullopt;
  return dir;
}

// The path as the player would write it: ~/ for the home directory.
std::string Shown(const fs::path& path) {
  const std::string home = Home(), p = path.string();
  // The slash test keeps /home/player2/a.png whole when home is /home/player, and a home of / is
  // never shortened.
  if (home.size() > 1 && p.size() > home.size() && p.compare(0, home.size(), home) == 0 && p[home.size()] == '/')
    return "~" + p.substr(home.size());
  return p;
}

}  // namespace

fs::path Dir() {
  if (std::optional<fs::path> pictures = PicturesDir()) return *pictures / "silkbrawl";
  return DataDir() / "screenshots";
}

fs::path NewPath(const fs::path& dir, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  const std::string base = std::string("silkbrawl-") + stamp;
  std::error_code ec;
  fs::path path = dir / (base + ".png");
  // A second picture within the same second gets -2, the next -3. If the check itself fails,
  // exists returns false and the loop ends, leaving the failure to the write.
  for (int n = 2; fs::exists(path, ec); ++n) path = dir / (base + "-" + std::to_string(n) + ".png");
  return path;
}

bool Save(Renderer& renderer) {
  const fs::path dir = Dir();
  std::error_code ec;
  // A folder that is already there is no error.
  fs::create_directories(dir, ec);
  if (ec) {
    Log::Error("Cannot make the screenshot folder " + dir.string() + ": " + ec.message());
    ScreenMessage::Show("Screenshot not saved: cannot make " + Shown(dir));
    return false;
  }
  const fs::path path = NewPath(dir, std::time(nullptr));
  if (!renderer.SavePng(path.string())) {  // logs why
    ScreenMessage::Show("Screenshot not saved: cannot write " + Shown(path));
    return false;
  }
  Log::Info("Screenshot saved to " + path.string());
  ScreenMessage::Show("Screenshot saved to " + Shown(path));
  return true;
}

}  // namespace eng::Screenshots
