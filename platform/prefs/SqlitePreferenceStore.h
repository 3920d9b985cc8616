#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs/IPreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The preference store in one SQLite database file. The database runs with a write-ahead journal and
// full syncs, and every write is one statement, which SQLite commits as a transaction of its own: a
// crash or a kill at any moment leaves each key with its old value or its new one. Keys and values
// reach SQL only as bound parameters.
//
// A file that is not a database, or whose pages fail the integrity check, is moved aside (renamed
// with ".damaged-" and the time) with an error in the log, and a fresh database takes its place, so
// the app starts with defaults instead of failing at every read. When no database can be opened in
// the folder at all, the store keeps its values in memory for this run and says so once.
class SqlitePreferenceStore final : public IPreferenceStore {
 public:
  // The longest key or value, in bytes: far beyond any preference, and small enough that a damaged
  // file cannot make a read exhaust memory.
  static constexpr std::size_t MaxBytes = std::size_t{16} * 1024 * 1024;
  // The name of the database in the app's data folder.
  static constexpr std::string_view FileName = "Preferences.sqlite";

  // Opens (or creates) the database at this path, creating its folder when missing.
  explicit SqlitePreferenceStore(std::filesystem::path file);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  // The database file.
  const std::filesystem::path& File() const { return file_; }
  // False when the store fell back to memory and nothing it holds outlives the run.
  bool IsPersistent() const { return persistent_; }

  bool SetInt(std::string_view key, std::int32_t value) override;
  bool SetFloat(std::string_view key, float value) override;
  bool SetString(std::string_view key, std::string_view value) override;
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  bool HasKey(std::string_view key) const override;
  bool DeleteKey(std::string_view key) override;
  bool DeleteAll() override;
  bool Save() override;

 private:
  // The stored type of a value, kept beside it so that a read of another type is told apart from a
  // missing key.
  enum class Kind : int { Int = 0, Float = 1, Text = 2 };

  // One prepared statement, finalized with the store.
  struct Statement {
    sqlite3_stmt* stmt = nullptr;
  };

  // Opens the database at `path` and prepares it; false (with the connection closed) on failure, and
  // `damaged` tells whether the file itself is at fault.
  bool OpenAt(const std::string& path, bool& damaged);
  void Close();
  // Moves the damaged database and its journal files aside.
  void MoveAside();
  bool Exec(const char* sql);
  bool Prepare(Statement& statement, const char* sql);
  // Writes one value (bound by `bind`) under the key.
  template <class Bind>
  bool Upsert(std::string_view key, Kind kind, Bind bind);
  // Runs the look-up of a key and hands its row to `read`; false when the key is missing or the read failed.
  template <class Read>
  bool Lookup(std::string_view key, Read read) const;
  bool CheckKey(std::string_view key, const char* operation) const;
  void LogFailure(const char* what) const;

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  bool persistent_ = true;
  Statement upsert_;
  Statement select_;
  Statement delete_;
  Statement deleteAll_;
};

}  // namespace platform
