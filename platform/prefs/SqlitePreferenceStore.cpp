/*
 * Reads, writes and deletions run through four statements prepared when the database opens, on a
 * table that keeps a kind number beside each value. Opening goes in steps: the file itself, a new
 * file once a damaged one is out of the way, then a database in memory. The setters go through
 * Upsert, the getters and HasKey through Lookup. The getters accept a row only when its kind and
 * column type match what the setter wrote.
 */
#include "platform/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/serialization/Utf8.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Resets a prepared statement when the scope ends, so the next use starts clean and no read keeps
// the database locked.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  ~StatementUse() {
    // Resetting keeps the bound values, so they are cleared separately. An error that the reset
    // repeats has been logged by the callers already.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }

 private:
  sqlite3_stmt* stmt_;
};

// SQLITE_TRANSIENT makes SQLite take its own copy, so the text need not outlive the call. The
// callers have limited the length to MaxBytes, which keeps the cast to int in range.
bool BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

// Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX, 779, is
// masked to 11, which is SQLITE_CORRUPT.
bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Floats are kept as their 32-bit pattern in an integer column: SQLite turns a NaN into NULL, and the
// pattern also keeps the sign of zero and every payload.
std::int64_t FloatBits(float value) { return static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(value)); }

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(fs::path file) : file_(std::move(file)) {
  std::error_code error;
  if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), error);
  bool damaged = false;
  if (!error && OpenAt(file_.string(), damaged)) return;
  if (!error && damaged) {
    engine::Log::Error("The preference store {} is damaged; it is moved aside and a new one is started.",
                       file_.string());
    MoveAside();
    if (OpenAt(file_.string(), damaged)) return;
  }
  engine::Log::Error("The preference store {} cannot be opened; preferences are kept for this run only.",
                     file_.string());
  persistent_ = false;
  // If this fails too, db_ stays null: writes, deletions and Save then return false and the
  // getters give their defaults.
  OpenAt(":memory:", damaged);
}

SqlitePreferenceStore::~SqlitePreferenceStore() { Close(); }

bool SqlitePreferenceStore::OpenAt(const std::string& path, bool& damaged) {
  damaged = false;
  int code = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) {
    Close();
    return false;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, static_cast<int>(MaxBytes));
  // Another instance of the app may hold the write lock for a moment.
  sqlite3_busy_timeout(db_, 2000);

  // The journal mode is read back: SQLite answers with the mode it really took. A memory database
  // keeps its own.
  bool ok = true;
  if (path != ":memory:") {
    sqlite3_stmt* mode = nullptr;
    code = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(mode);
    ok = code == SQLITE_ROW &&
         std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == std::string_view("wal");
    sqlite3_finalize(mode);
    // Only codes that blame the file's content count as damage. A file locked by another instance
    // gives SQLITE_BUSY and is left where it is.
    if (!ok) damaged = IsDamage(code);
    // With a write-ahead journal, FULL syncs the journal at each commit; NORMAL would leave that
    // to checkpoints, and a power loss could take back writes already reported as stored.
    ok = ok && Exec("PRAGMA synchronous=FULL");
  }
  if (ok) {
    sqlite3_stmt* check = nullptr;
    code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(check);
    ok = code == SQLITE_ROW &&
         std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == std::string_view("ok");
    // A check that ran and found faults, and a file SQLite cannot read, both mean damage.
    damaged = (code == SQLITE_ROW && !ok) || IsDamage(code);
    sqlite3_finalize(check);
  }
  // The table must exist before statements that name it can be prepared. In a STRICT table an ANY
  // column keeps a value in the type it was bound with, which RowHolds relies on.
  ok = ok &&
       Exec(
           "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
           " value ANY NOT NULL) STRICT, WITHOUT ROWID") &&
       Prepare(upsert_,
               "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3)"
               " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value") &&
       Prepare(select_, "SELECT type, value FROM preferences WHERE key = ?1") &&
       Prepare(delete_, "DELETE FROM preferences WHERE key = ?1") && Prepare(deleteAll_, "DELETE FROM preferences");
  if (!ok) {
    // A failure in the chain above left its code only in the connection, so it is read before
    // Close.
    if (!damaged) damaged = IsDamage(sqlite3_extended_errcode(db_));
    Close();
  }
  return ok;
}

void SqlitePreferenceStore::Close() {
  // sqlite3_close refuses a connection that still has statements, so they go first. The pointers
  // are nulled so that closing again, as the destructor does after a failed open, does nothing.
  for (Statement* s : {&upsert_, &select_, &delete_, &deleteAll_}) {
    sqlite3_finalize(s->stmt);
    s->stmt = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void SqlitePreferenceStore::MoveAside() {
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string suffix = ".damaged-" + std::to_string(seconds);
  // The journals move with the database, or the new file would find an old journal under its own
  // name. With 1000 as the time, x.sqlite-wal becomes x.sqlite.damaged-1000-wal.
  for (const char* journal : {"", "-wal", "-shm"}) {
    fs::path from = file_.string() + journal;
    std::error_code error;
    if (!fs::exists(from, error)) continue;
    fs::rename(from, file_.string() + suffix + journal, error);
    if (error) {
      // A damaged file that cannot be renamed is removed, or the next open would meet it again.
      engine::Log::Warning("The damaged file {} cannot be moved aside ({}); it is removed.", from.string(),
                           error.message());
      fs::remove(from, error);
    }
  }
}

bool SqlitePreferenceStore::Exec(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  LogFailure(sql);
  return false;
}

bool SqlitePreferenceStore::Prepare(Statement& statement, const char* sql) {
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement.stmt, nullptr) == SQLITE_OK) return true;
  LogFailure(sql);
  return false;
}

void SqlitePreferenceStore::LogFailure(const char* what) const {
  // sqlite3_errmsg describes the latest call on the connection, so a failure is logged before
  // SQLite is called again.
  engine::Log::Error("Preference store {}: {} failed: {}", file_.string(), what, db_ ? sqlite3_errmsg(db_) : "closed");
}

bool SqlitePreferenceStore::CheckKey(std::string_view key, const char* operation) const {
  if (!db_) return false;
  if (key.size() > MaxBytes || !engine::IsValidUtf8(key)) {
    engine::Log::Error("Preference store: {} refused a key that is not valid UTF-8 text of at most {} bytes.",
                       operation, MaxBytes);
    return false;
  }
  return true;
}

// `bind` fills parameter 3 and tells whether SQLite accepted it. An upsert yields no rows, which
// makes SQLITE_DONE its only success.
template <class Bind>
bool SqlitePreferenceStore::Upsert(std::string_view key, Kind kind, Bind bind) {
  if (!CheckKey(key, "a write")) return false;
  sqlite3_stmt* stmt = upsert_.stmt;
  StatementUse use(stmt);
  if (!BindText(stmt, 1, key) || sqlite3_bind_int(stmt, 2, static_cast<int>(kind)) != SQLITE_OK || !bind(stmt) ||
      sqlite3_step(stmt) != SQLITE_DONE) {
    LogFailure("writing a key");
    return false;
  }
  return true;
}

bool SqlitePreferenceStore::SetInt(std::string_view key, std::int32_t value) {
  return Upsert(key, Kind::Int, [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 3, value) == SQLITE_OK; });
}

bool SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
  // The pattern needs the 64-bit bind: -0.0f is stored as 2147483648, one more than a signed
  // 32-bit integer holds.
  return Upsert(key, Kind::Float,
                [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 3, FloatBits(value)) == SQLITE_OK; });
}

bool SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
  if (value.size() > MaxBytes || !engine::IsValidUtf8(value)) {
    engine::Log::Error(
        "Preference store: the text for the key {} is not valid UTF-8 text of at most {} bytes; "
        "nothing is stored.",
        engine::IsValidUtf8(key) ? key : std::string_view("(not UTF-8)"), MaxBytes);
    return false;
  }
  return Upsert(key, Kind::Text, [value](sqlite3_stmt* s) { return BindText(s, 3, value); });
}

// `read` runs while the row is still current and has to copy out what it wants to keep, because
// the statement is reset once it returns. A missing key gives false without a log entry.
template <class Read>
bool SqlitePreferenceStore::Lookup(std::string_view key, Read read) const {
  if (!CheckKey(key, "a read")) return false;
  sqlite3_stmt* stmt = select_.stmt;
  StatementUse use(stmt);
  if (!BindText(stmt, 1, key)) {
    LogFailure("reading a key");
    return false;
  }
  const int code = sqlite3_step(stmt);
  if (code == SQLITE_DONE) return false;
  if (code != SQLITE_ROW) {
    LogFailure("reading a key");
    return false;
  }
  return read(stmt);
}

namespace {

// These numbers repeat those of Kind, which is private to the class, so a new kind needs a case
// here as well.
const char* KindName(int kind) {
  switch (kind) {
    case 0: return "an integer";
    case 1: return "a float";
    case 2: return "a text";
    default: return "an unknown type";
  }
}

// Whether the stored row holds the wanted type with a value of the matching column type; a warning
// names the key and both types when it does not.
bool RowHolds(sqlite3_stmt* stmt, std::string_view key, int wanted, int columnType) {
  const int stored = sqlite3_column_int(stmt, 0);
  // Integers and floats both sit in integer columns, so the kind number alone tells them apart.
  // The right kind with the wrong column type is reported as a damaged value.
  if (stored == wanted && sqlite3_column_type(stmt, 1) == columnType) return true;
  engine::Log::Warning("Preference {} holds {}, not {}; the default is used.", key,
                       stored == wanted ? "a damaged value" : KindName(stored), KindName(wanted));
  return false;
}

}  // namespace

std::int32_t SqlitePreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  std::int32_t out = defaultValue;
  Lookup(key, [&](sqlite3_stmt* s) {
    if (!RowHolds(s, key, static_cast<int>(Kind::Int), SQLITE_INTEGER)) return false;
    const std::int64_t v = sqlite3_column_int64(s, 1);
    // The column holds 64 bits, so 2147483648 is refused here instead of being narrowed to a
    // negative number.
    if (v < INT32_MIN || v > INT32_MAX) {
      engine::Log::Warning("Preference {} holds an integer out of range; the default is used.", key);
      return false;
    }
    out = static_cast<std::int32_t>(v);
    return true;
  });
  return out;
}

float SqlitePreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  float out = defaultValue;
  Lookup(key, [&](sqlite3_stmt* s) {
    if (!RowHolds(s, key, static_cast<int>(Kind::Float), SQLITE_INTEGER)) return false;
    const std::int64_t v = sqlite3_column_int64(s, 1);
    if (v < 0 || v > UINT32_MAX) {
      engine::Log::Warning("Preference {} holds a damaged float; the default is used.", key);
      return false;
    }
    out = std::bit_cast<float>(static_cast<std::uint32_t>(v));
    return true;
  });
  return out;
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::string out(defaultValue);
  Lookup(key, [&](sqlite3_stmt* s) {
    if (!RowHolds(s, key, static_cast<int>(Kind::Text), SQLITE_TEXT)) return false;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    // The length is asked for after the text, so it counts the UTF-8 bytes just returned, and a
    // text with a NUL inside is read whole.
    const int bytes = sqlite3_column_bytes(s, 1);
    out.assign(text ? text : "", static_cast<std::size_t>(bytes));
    return true;
  });
  return out;
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
  return Lookup(key, [](sqlite3_stmt*) { return true; });
}

bool SqlitePreferenceStore::DeleteKey(std::string_view key) {
  if (!CheckKey(key, "a deletion")) return false;
  sqlite3_stmt* stmt = delete_.stmt;
  StatementUse use(stmt);
  if (!BindText(stmt, 1, key) || sqlite3_step(stmt) != SQLITE_DONE) {
    LogFailure("deleting a key");
    return false;
  }
  return true;
}

bool SqlitePreferenceStore::DeleteAll() {
  if (!db_) return false;
  StatementUse use(deleteAll_.stmt);
  if (sqlite3_step(deleteAll_.stmt) != SQLITE_DONE) {
    LogFailure("deleting every key");
    return false;
  }
  return true;
}

bool SqlitePreferenceStore::Save() {
  if (!db_) return false;
  if (!persistent_) return true;
  int logFrames = 0;
  int checkpointed = 0;
  // A passive checkpoint waits for nobody: pages that another connection still needs stay in the
  // journal, and the call can still succeed.
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &checkpointed) != SQLITE_OK) {
    LogFailure("saving");
    return false;
  }
  return true;
}

}  // namespace platform
