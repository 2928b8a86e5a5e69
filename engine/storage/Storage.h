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

  // Creates the directory when needed and opens (or creates) its store, and checks the
  // store whole. A damaged store is moved aside (AsidePath) and a fresh one made in its
  // place, with every value that could still be read carried over. A store that cannot
  // be opened or written (read-only, a directory in its place, no permission, in use)
  // is logged and left as it is, and the session goes on in memory with the values it
  // could read from it. Returns false in that case.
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

  // SQLite's own consistency check of the store file (all of it: a quick check passes a
  // store whose index has lost entries, where values then read as their defaults).
  bool CheckIntegrity();

  // What the last Open found, for the player to be told.
  // Where the damaged store was moved, or empty when it was whole.
  const std::filesystem::path& MovedAside() const;
  // How many values were carried over from a damaged or unwritable store.
  int CarriedOver() const;
  // Why what the game saves does not reach the disk, or empty while it does: the store
  // could not be opened or written, or a write to it or to a file the game keeps beside
  // it failed since it was opened.
  const std::string& NotSaving() const;
  // How many writes since opening did not reach the disk.
  int LostWrites() const;
  // The game's own files beside the store report here a write that failed.
  void NoteLostWrite(const std::string& why);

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
