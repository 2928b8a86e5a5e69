#pragma once
// The player's persistent key-value store and the private data directory beside it.
//
// Values live in one SQLite table, kv(key TEXT PRIMARY KEY, type TEXT, value), in
// <data dir>/store.db, so `sqlite3 store.db 'select * from kv'` shows a save as text.
// Every write is its own transaction and is on disk when the call returns; a process
// killed at any moment leaves the store either before or after that write.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

// The player's data directory: the override (the command line's --data-dir), else
// $XDG_DATA_HOME/silkbrawl, else ~/.local/share/silkbrawl. An empty path clears the
// override.
void SetDataDirOverride(const std::filesystem::path& dir);
std::filesystem::path DataDir();

class Storage {
 public:
  static constexpr const char* kFileName = "store.db";

  Storage();
  ~Storage();
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;

  // Creates the directory when needed and opens (or creates) its store. A store that
  // cannot be opened is logged, and the session goes on with values kept in memory so
  // that the damaged file is left as it was. Returns false in that case.
  bool Open(const std::filesystem::path& dataDir);
  // A store that keeps its values in memory until it is closed, in no directory.
  bool OpenInMemory();
  void Close();
  bool IsOpen() const;
  // True when the values go to disk (false for the in-memory fallback).
  bool IsPersistent() const;

  // The directory the store was opened in; the game keeps its own files here too.
  const std::filesystem::path& Dir() const;

  // A key that is missing, or holds another type, reads as the default.
  int GetInt(std::string_view key, int defaultValue = 0);
  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  std::string GetString(std::string_view key, std::string_view defaultValue = {});

  // True when the value was committed. A failed write is logged.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // SQLite's own consistency check of the store file.
  bool CheckIntegrity();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The process-wide store the game's save data uses. It opens at DataDir() on first use
// unless it was pointed elsewhere first (tests point it at a temporary directory).
Storage& DefaultStorage();
bool OpenDefaultStorage(const std::filesystem::path& dataDir);
void CloseDefaultStorage();

}  // namespace eng
