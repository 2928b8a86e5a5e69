/*
 * Sends each log line to the console, an optional rotating file and the registered listeners.
 * Info, Warning and Error all go through Write, which applies the print level to the first two
 * outputs only. The loggers, level and listeners live in one shared State, built on first use.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <memory>

namespace eng::Log {
namespace {

struct State {
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  Level printLevel = Level::Info;
  // Ordered by id, so listeners are told in the order they were added.
  std::map<int, Listener> listeners;
  int nextId = 1;
  State() {
    // The _st sinks take no lock and neither does State, so calls must not overlap between
    // threads.
    console = std::make_shared<spdlog::logger>("silkbrawl", std::make_shared<spdlog::sinks::stderr_color_sink_st>());
    console->set_pattern("%^%l%$ %v");
  }
};

State& S() {
  static State s;
  return s;
}

spdlog::level::level_enum ToSpd(Level l) {
  switch (l) {
    case Level::Info: return spdlog::level::info;
    case Level::Warning: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Write(Level level, std::string_view line) {
  State& s = S();
  // The line is passed as an argument and not as the format, so braces in it are printed as they
  // are.
  if (level >= s.printLevel) s.console->log(ToSpd(level), "{}", line);
  if (s.file && level >= s.printLevel) {
    s.file->log(ToSpd(level), "{}", line);
    // Flushing each line keeps it from waiting in the buffer if the program ends abruptly.
    s.file->flush();
  }
  // Copy: a listener may remove itself while it is being told.
  auto listeners = s.listeners;
  for (auto& [id, l] : listeners) l(level, line);
}

void Info(std::string_view line) { Write(Level::Info, line); }
void Warning(std::string_view line) { Write(Level::Warning, line); }
void Error(std::string_view line) { Write(Level::Error, line); }
void SetPrintLevel(Level level) { S().printLevel = level; }

bool SetFile(const std::string& path, size_t maxBytes, size_t keptFiles) {
  State& s = S();
  // The old file is let go first, so an empty path ends file logging, and after a failed open the
  // warning below reaches only the console and listeners.
  s.file.reset();
  if (path.empty()) return true;
  try {
    // Rotates when a line would take it past the size, also across runs: a new run
    // appends to the current file.
    auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_st>(path, maxBytes, keptFiles);
    s.file = std::make_shared<spdlog::logger>("file", std::move(sink));
    s.file->set_pattern("%Y-%m-%d %H:%M:%S %l %v");
    return true;
  } catch (const std::exception& e) {
    Warning(std::string("cannot write the log file ") + path + ": " + e.what());
    return false;
  }
}

int AddListener(Listener l) {
  State& s = S();
  int id = s.nextId++;
  s.listeners[id] = std::move(l);
  return id;
}
void RemoveListener(int id) { S().listeners.erase(id); }

}  // namespace eng::Log
