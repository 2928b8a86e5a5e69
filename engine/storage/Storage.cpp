#include "engine/storage/Storage.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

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

// One stored value, copied out of a store that is to be replaced.
struct Row {
  std::string key, type;
  std::unique_ptr<sqlite3_value, void (*)(sqlite3_value*)> value{nullptr, sqlite3_value_free};
};

// Every row of a store file that can still be read, oldest first (so that where a
// damaged index let a key be written twice, the later value wins). Stops at the first
// row that cannot be read.
std::vector<Row> ReadableRows(const std::string& path) {
  std::vector<Row> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    // Past the index: it is what is most often found damaged.
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv NOT INDEXED ORDER BY rowid", -1, &s, nullptr) == SQLITE_OK)
      while (sqlite3_step(s) == SQLITE_ROW) {
        auto key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        auto type = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        if (!key || !type) continue;
        Row row{key, type};
        row.value.reset(sqlite3_value_dup(sqlite3_column_value(s, 2)));
        if (row.value) rows.push_back(std::move(row));
      }
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return rows;
}

bool IsDamage(int rc) { return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB; }

// Whether a failure is of getting at the file (permission, a lock, the disk) rather than
// of what it holds.
bool OutOfReach(int rc) {
  switch (rc) {
    case SQLITE_CANTOPEN: case SQLITE_PERM: case SQLITE_AUTH: case SQLITE_BUSY: case SQLITE_LOCKED:
    case SQLITE_IOERR: case SQLITE_NOMEM: case SQLITE_READONLY: case SQLITE_FULL: case SQLITE_INTERRUPT:
      return true;
    default:
      return false;
  }
}

// What a store file is, found without writing to it: a damaged one must be kept as it
// is, and even opening it for writing changes its header.
enum class Found { Nothing, Whole, Damaged, Unreadable };

// False for a database file whose header asks for a reader or writer newer than any
// (bytes 18 and 19 are 1 or 2 in every file SQLite 3 writes): SQLite would only read it.
bool WritableFormat(const std::filesystem::path& file) {
  char header[20] = {};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(header, sizeof header)) return true;
  if (std::string_view(header, 16) != std::string_view("SQLite format 3\0", 16)) return true;
  auto known = [](char v) { return v == 1 || v == 2; };
  return known(header[18]) && known(header[19]);
}

Found Inspect(const std::filesystem::path& file, std::string& why) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return Found::Nothing;
  if (std::filesystem::is_regular_file(file, ec) && !WritableFormat(file)) {
    why = "a file format that cannot be written";
    return Found::Damaged;
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  Found found = Found::Whole;
  auto query = [&](const char* sql, auto onRow) {
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
      onRow(s);
      rc = SQLITE_OK;
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_finalize(s);
    return rc == SQLITE_OK;
  };
  int tables = 0;
  bool checked = false;
  if (rc == SQLITE_OK)
    query("PRAGMA integrity_check", [&](sqlite3_stmt* s) {
      auto line = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      checked = checked || (line && std::string_view(line) == "ok");
    });
  if (rc == SQLITE_OK && !checked) {
    found = Found::Damaged;
    why = "it fails its consistency check";
  } else if (rc == SQLITE_OK) {
    query("SELECT count(*) FROM sqlite_master WHERE type = 'table'", [&](sqlite3_stmt* s) { tables = sqlite3_column_int(s, 0); });
    // A database that holds something else is no store of ours: as good as damaged.
    if (rc == SQLITE_OK && tables > 0 && !query("SELECT key, type, value FROM kv LIMIT 0", [](sqlite3_stmt*) {})) {
      found = Found::Damaged;
      why = "it holds no store of ours";
    }
  }
  if (rc != SQLITE_OK && found == Found::Whole) {
    // The bytes are there but do not make a store (garbage, a damaged or unknown format).
    found = OutOfReach(rc) ? Found::Unreadable : Found::Damaged;
    why = sqlite3_errmsg(db);
  }
  sqlite3_close(db);
  return found;
}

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
  // What opening found, and what did not reach the disk since.
  std::filesystem::path movedAside;
  int carriedOver = 0;
  std::string notSaving;
  int lostWrites = 0;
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

  void LoseWrite(const std::string& why) {
    ++lostWrites;
    if (notSaving.empty()) notSaving = why;
  }

  bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  bool Prepare(const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
  }

  // Opens `path` and readies the table and statements: SQLITE_OK, or the code of the
  // step that failed (with `error` saying what), leaving nothing open.
  int OpenAt(const std::string& path, bool onDisk, std::string& error) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    auto failed = [&](const char* what) {
      error = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
      Fail(what);
      Close();
      return rc == SQLITE_OK ? SQLITE_ERROR : rc;
    };
    if (rc != SQLITE_OK) return failed("cannot open");
    sqlite3_busy_timeout(db, 2000);
    // WAL with a full sync makes every commit durable with one flush of the log, and a
    // killed process never damages the database.
    auto exec = [&](const char* sql) { return (rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr)) == SQLITE_OK; };
    auto prepare = [&](const char* sql, sqlite3_stmt** out) {
      return (rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr)) == SQLITE_OK;
    };
    bool ok = true;
    if (onDisk) ok = exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=FULL");
    ok = ok && exec(kSchema) && prepare(kGet, &get) && prepare(kSet, &set) && prepare(kDelete, &del) &&
         prepare(kDeleteAll, &delAll);
    if (!ok) {
      // A database whose table by our name is not ours to write (a view, other
      // columns) is no store of ours: as good as damaged.
      if (rc == SQLITE_ERROR) rc = SQLITE_NOTADB;
      return failed("cannot use");
    }
    // Whether it takes writes at all: a read-only file opens without complaint.
    if (onDisk && !(exec("BEGIN IMMEDIATE") && exec("COMMIT"))) return failed("cannot write");
    persistent = onDisk;
    return SQLITE_OK;
  }

  // Copies rows in, in one transaction; how many went in.
  int Carry(const std::vector<Row>& rows) {
    if (!db || rows.empty()) return 0;
    int n = 0;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const Row& r : rows) {
      sqlite3_bind_text(set, 1, r.key.data(), static_cast<int>(r.key.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(set, 2, r.type.data(), static_cast<int>(r.type.size()), SQLITE_TRANSIENT);
      sqlite3_bind_value(set, 3, r.value.get());
      n += Step(set, "cannot carry a value over");
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
      Fail("cannot carry the values over");
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return 0;
    }
    return n;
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
    bool ok = Step(set, "cannot write");
    if (!ok) LoseWrite("cannot write " + (dir / kFileName).string() + ": " + sqlite3_errmsg(db));
    else if (!persistent && !notSaving.empty()) LoseWrite(notSaving);  // the fallback for a store on disk
    return ok;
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
  Impl& m = *impl_;
  m.dir = dataDir;
  m.movedAside.clear();
  m.carriedOver = 0;
  m.notSaving.clear();
  m.lostWrites = 0;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  const std::filesystem::path file = dataDir / kFileName;

  std::string error;
  Found found = Inspect(file, error);
  int rc = found == Found::Damaged ? SQLITE_CORRUPT : m.OpenAt(file.string(), true, error);
  if (rc == SQLITE_OK) return true;

  // Whatever happens next, the values that can still be read go along.
  std::vector<Row> rows = ReadableRows(file.string());
  if (IsDamage(rc)) {
    Log::Error("save store " + file.string() + ": damaged: " + error);
    // Kept as it is for mending by hand, with its log, beside a fresh store.
    if (std::optional<std::filesystem::path> aside = MoveAside(file)) {
      std::filesystem::path wal = file, walAside = *aside;
      wal += "-wal";
      walAside += "-wal";
      std::filesystem::rename(wal, walAside, ec);
      std::filesystem::path shm = file;
      shm += "-shm";
      std::filesystem::remove(shm, ec);
      std::string again;
      if (m.OpenAt(file.string(), true, again) == SQLITE_OK) {
        m.movedAside = *aside;
        m.carriedOver = m.Carry(rows);
        Log::Warning("the damaged save store is kept as " + aside->string() + "; " + std::to_string(m.carriedOver) +
                     " values carried over to a fresh one");
        return true;
      }
      error = again;
    }
  }
  Log::Error("the save store is kept in memory for this session");
  m.notSaving = "the save store " + file.string() + ": " + error;
  std::string memoryError;
  m.OpenAt(":memory:", false, memoryError);
  m.carriedOver = m.Carry(rows);
  return false;
}

bool Storage::OpenInMemory() {
  Close();
  Impl& m = *impl_;
  m.dir.clear();
  m.movedAside.clear();
  m.carriedOver = 0;
  m.notSaving.clear();
  m.lostWrites = 0;
  std::string error;
  return m.OpenAt(":memory:", false, error) == SQLITE_OK;
}

void Storage::Close() { impl_->Close(); }
const std::filesystem::path& Storage::MovedAside() const { return impl_->movedAside; }
int Storage::CarriedOver() const { return impl_->carriedOver; }
const std::string& Storage::NotSaving() const { return impl_->notSaving; }
int Storage::LostWrites() const { return impl_->lostWrites; }
void Storage::NoteLostWrite(const std::string& why) { impl_->LoseWrite(why); }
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
