#include "engine/storage/Storage.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {
namespace {

std::filesystem::path& Override() {
  static std::filesystem::path dir;
  return dir;
}

std::filesystem::path HomeDir() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return ".";
}

// The statement texts; values always travel as bound parameters.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
constexpr const char* kGet = "SELECT type, value FROM kv WHERE key = ?1";
constexpr const char* kSet = "INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM kv WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM kv";

}  // namespace

void SetDataDirOverride(const std::filesystem::path& dir) { Override() = dir; }

std::filesystem::path DataDir() {
  if (!Override().empty()) return Override();
  // The base directory rules ignore a relative $XDG_DATA_HOME.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "silkbrawl";
  return HomeDir() / ".local" / "share" / "silkbrawl";
}

struct Storage::Impl {
  sqlite3* db = nullptr;
  bool persistent = false;
  std::filesystem::path dir;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* delAll = nullptr;

  ~Impl() { Close(); }

  void Close() {
    for (sqlite3_stmt** s : {&get, &set, &del, &delAll}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db) sqlite3_close(db);
    db = nullptr;
    persistent = false;
  }

  void Fail(const std::string& what) {
    Log::Error("save store " + (dir / kFileName).string() + ": " + what + ": " + (db ? sqlite3_errmsg(db) : "no database"));
  }

  bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  bool Prepare(const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
  }

  // Opens `path` and readies the table and statements; false leaves nothing open.
  bool OpenAt(const std::string& path, bool onDisk) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
      Fail("cannot open");
      Close();
      return false;
    }
    sqlite3_busy_timeout(db, 2000);
    // WAL with a full sync makes every commit durable with one flush of the log, and a
    // killed process never damages the database.
    bool ok = true;
    if (onDisk) ok = Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=FULL");
    ok = ok && Exec(kSchema) && Prepare(kGet, &get) && Prepare(kSet, &set) && Prepare(kDelete, &del) &&
         Prepare(kDeleteAll, &delAll);
    if (!ok) {
      Fail("cannot use");
      Close();
      return false;
    }
    persistent = onDisk;
    return true;
  }

  // Runs a write statement to completion; in autocommit mode that is one transaction.
  bool Step(sqlite3_stmt* s, const char* what) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc != SQLITE_DONE) {
      Fail(what);
      return false;
    }
    return true;
  }

  bool Set(std::string_view key, const char* type, auto bindValue) {
    if (!db) return false;
    sqlite3_bind_text(set, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(set, 2, type, -1, SQLITE_STATIC);
    bindValue(set, 3);
    return Step(set, "cannot write");
  }

  // Calls `read(stmt)` on the stored value when the key holds `type`; false otherwise.
  bool Get(std::string_view key, const char* type, int columnType, auto read) {
    if (!db) return false;
    sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = false;
    int rc = sqlite3_step(get);
    if (rc == SQLITE_ROW) {
      auto storedType = reinterpret_cast<const char*>(sqlite3_column_text(get, 0));
      if (storedType && std::string_view(storedType) == type && sqlite3_column_type(get, 1) == columnType) {
        read(get);
        found = true;
      }
    } else if (rc != SQLITE_DONE) {
      Fail("cannot read");
    }
    sqlite3_reset(get);
    sqlite3_clear_bindings(get);
    return found;
  }
};

Storage::Storage() : impl_(std::make_unique<Impl>()) {}
Storage::~Storage() = default;

bool Storage::Open(const std::filesystem::path& dataDir) {
  Close();
  impl_->dir = dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (impl_->OpenAt((dataDir / kFileName).string(), true)) return true;
  Log::Error("the save store is kept in memory for this session");
  impl_->OpenAt(":memory:", false);
  return false;
}

bool Storage::OpenInMemory() {
  Close();
  impl_->dir.clear();
  return impl_->OpenAt(":memory:", false);
}

void Storage::Close() { impl_->Close(); }
bool Storage::IsOpen() const { return impl_->db != nullptr; }
bool Storage::IsPersistent() const { return impl_->persistent; }
const std::filesystem::path& Storage::Dir() const { return impl_->dir; }

int Storage::GetInt(std::string_view key, int defaultValue) {
  int out = defaultValue;
  impl_->Get(key, "int", SQLITE_INTEGER, [&](sqlite3_stmt* s) { out = sqlite3_column_int(s, 1); });
  return out;
}

float Storage::GetFloat(std::string_view key, float defaultValue) {
  float out = defaultValue;
  impl_->Get(key, "float", SQLITE_FLOAT, [&](sqlite3_stmt* s) { out = static_cast<float>(sqlite3_column_double(s, 1)); });
  return out;
}

std::string Storage::GetString(std::string_view key, std::string_view defaultValue) {
  std::string out(defaultValue);
  impl_->Get(key, "string", SQLITE_TEXT, [&](sqlite3_stmt* s) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    out.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
  });
  return out;
}

bool Storage::SetInt(std::string_view key, int value) {
  return impl_->Set(key, "int", [&](sqlite3_stmt* s, int i) { sqlite3_bind_int(s, i, value); });
}

bool Storage::SetFloat(std::string_view key, float value) {
  return impl_->Set(key, "float", [&](sqlite3_stmt* s, int i) { sqlite3_bind_double(s, i, value); });
}

bool Storage::SetString(std::string_view key, std::string_view value) {
  return impl_->Set(key, "string", [&](sqlite3_stmt* s, int i) {
    sqlite3_bind_text(s, i, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  });
}

bool Storage::HasKey(std::string_view key) {
  if (!impl_->db) return false;
  sqlite3_stmt* s = impl_->get;
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(s);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) impl_->Fail("cannot read");
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return rc == SQLITE_ROW;
}

bool Storage::DeleteKey(std::string_view key) {
  if (!impl_->db) return false;
  sqlite3_bind_text(impl_->del, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  return impl_->Step(impl_->del, "cannot delete");
}

bool Storage::DeleteAll() {
  if (!impl_->db) return false;
  return impl_->Step(impl_->delAll, "cannot delete");
}

bool Storage::CheckIntegrity() {
  if (!impl_->db) return false;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(impl_->db, "PRAGMA integrity_check", -1, &s, nullptr) != SQLITE_OK) return false;
  bool ok = sqlite3_step(s) == SQLITE_ROW &&
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == "ok";
  sqlite3_finalize(s);
  return ok;
}

namespace {
Storage& DefaultSlot() {
  static Storage store;
  return store;
}
}  // namespace

Storage& DefaultStorage() {
  Storage& s = DefaultSlot();
  if (!s.IsOpen()) s.Open(DataDir());
  return s;
}

bool OpenDefaultStorage(const std::filesystem::path& dataDir) { return DefaultSlot().Open(dataDir); }
void CloseDefaultStorage() { DefaultSlot().Close(); }

}  // namespace eng
