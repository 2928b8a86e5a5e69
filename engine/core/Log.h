#pragma once
// Plain text log lines. Failures are logged and the game carries on; tests can listen in.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace eng::Log {

enum class Level { Info, Warning, Error };

void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);
void Write(Level level, std::string_view line);

// Lines below this level are neither printed nor written to the file (listeners still
// hear everything).
void SetPrintLevel(Level level);
// Also append every line to this file (empty path: stop). When it outgrows `maxBytes` it
// becomes NAME.1.EXT, the one before NAME.2.EXT, and so on: at most `keptFiles` old
// ones are kept beside the current one. False, with a warning, when it cannot be opened.
bool SetFile(const std::string& path, size_t maxBytes = 1 << 20, size_t keptFiles = 3);

// A listener hears every line; it stays until the returned id is removed.
using Listener = std::function<void(Level, std::string_view)>;
int AddListener(Listener l);
void RemoveListener(int id);

}  // namespace eng::Log
