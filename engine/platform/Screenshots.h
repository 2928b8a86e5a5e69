#pragma once
// The player's screenshots (F12 in the window): where they go and what they are called.
#include <ctime>
#include <filesystem>

namespace eng {
class Renderer;
}

namespace eng::Screenshots {

// $XDG_PICTURES_DIR/silkbrawl, the pictures directory taken from the environment or else
// from user-dirs.dirs in the configuration directory ($XDG_CONFIG_HOME, ~/.config).
// Without one (none named, or it is the home directory itself, which means "not set"):
// <data dir>/screenshots.
std::filesystem::path Dir();

// A name in `dir` not taken yet, for a picture taken at `when` (local time):
// silkbrawl-2025-03-01_14-05-09.png, then ..._14-05-09-2.png and on within one second.
std::filesystem::path NewPath(const std::filesystem::path& dir, std::time_t when);

// Writes what `renderer` has drawn so far to a new file in Dir(), logs where, and says so
// on screen; says why not when it cannot. True when the picture was written.
bool Save(Renderer& renderer);

}  // namespace eng::Screenshots
