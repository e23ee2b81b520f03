#pragma once
// Shared helpers of the store tests: a scratch directory per test, a fixed
// clock, and direct SQLite access to build and inspect files behind the
// store's back.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>

#include "platform/engine/log/log.hpp"
#include "platform/engine/store/sqlite_store.hpp"

namespace engine::store_test {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "store-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// 2023-11-14 22:13:20 UTC.
inline std::chrono::system_clock::time_point fixed_time() {
  return std::chrono::system_clock::from_time_t(1700000000);
}
inline constexpr const char* kFixedStamp = "20231114T221320Z";

inline StoreOpenOptions fixed_clock() {
  StoreOpenOptions o;
  o.now = fixed_time;
  return o;
}

inline std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void write_file(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline unsigned mode_of(const fs::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return 0xFFFF;
  return st.st_mode & 07777;
}

// Runs SQL statements on a file directly, as some other program would.
inline void run_sql(const fs::path& file, std::initializer_list<const char*> statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  for (const char* sql : statements) {
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << sql << ": " << err;
    sqlite3_free(err);
  }
  sqlite3_close(db);
}

// A file with our header and table, built without the store.
inline void make_our_file(const fs::path& file, std::initializer_list<const char*> more) {
  run_sql(file, {"CREATE TABLE ints(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT",
                 "PRAGMA application_id = 1397247572", "PRAGMA user_version = 1"});
  run_sql(file, more);
}

// Adds one row to the table of a file built with make_our_file.
inline void insert_value(const fs::path& file, std::string_view key, int64_t value) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO ints VALUES (?1, ?2)", -1, &stmt, nullptr),
            SQLITE_OK);
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(stmt, 2, value);
  EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE) << sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

// The stored value of key as another reader sees the file right now.
inline std::optional<int64_t> stored_value(const fs::path& file, std::string_view key) {
  sqlite3* db = nullptr;
  std::optional<int64_t> out;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM ints WHERE key = ?1", -1, &stmt, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(stmt) == SQLITE_ROW) out = sqlite3_column_int64(stmt, 0);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return out;
}

// The first line of PRAGMA integrity_check, "ok" for a sound file.
inline std::string integrity(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string out = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
      out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    } else {
      out = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return out;
}

// Opens a store that must open; fails the test otherwise.
inline std::unique_ptr<SqliteStore> open_ok(const fs::path& dir,
                                            const StoreOpenOptions& options = {}) {
  StoreOpenResult r = SqliteStore::open(dir, options);
  EXPECT_TRUE(r.store != nullptr) << r.error;
  EXPECT_TRUE(r.notices.empty()) << r.notices.front();
  return std::move(r.store);
}

// Turns on the debug log's capture for one test and clears it again after.
class CapturedLog {
 public:
  CapturedLog() {
    debug_log().clear_capture();
    debug_log().set_capture(true);
  }
  ~CapturedLog() {
    debug_log().set_capture(false);
    debug_log().clear_capture();
  }
  std::size_t count_containing(std::string_view text) const {
    std::size_t n = 0;
    for (const auto& line : debug_log().captured()) n += line.find(text) != std::string::npos;
    return n;
  }
  std::size_t size() const { return debug_log().captured().size(); }
};

}  // namespace engine::store_test
