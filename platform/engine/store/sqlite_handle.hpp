#pragma once
// Owning handles for SQLite connections and statements, and the few helpers the
// store needs around them. Internal to the store.

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

namespace engine::store_detail {

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using StmtHandle = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// The outcome of one SQLite call: the primary result code and the message the
// connection gave for it (empty on success).
struct SqlStatus {
  int code = SQLITE_OK;
  std::string message;

  bool ok() const { return code == SQLITE_OK || code == SQLITE_DONE || code == SQLITE_ROW; }
  int primary() const { return code & 0xff; }
};

inline SqlStatus sql_status(sqlite3* db, int code) {
  SqlStatus s;
  s.code = code;
  if (!s.ok()) {
    const char* msg = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    s.message = msg != nullptr ? msg : sqlite3_errstr(code);
  }
  return s;
}

// Prepares one statement of constant text (never text built from data).
inline SqlStatus prepare(sqlite3* db, std::string_view sql, StmtHandle& out) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                    SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  out.reset(raw);
  return sql_status(db, rc);
}

// Runs constant SQL that returns no rows we need.
inline SqlStatus exec(sqlite3* db, const char* sql) {
  return sql_status(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
}

// Runs a constant query whose first row's first column is an integer.
inline SqlStatus query_int(sqlite3* db, std::string_view sql, int64_t& out) {
  StmtHandle stmt;
  SqlStatus s = prepare(db, sql, stmt);
  if (!s.ok()) return s;
  const int rc = sqlite3_step(stmt.get());
  if (rc == SQLITE_ROW) {
    out = sqlite3_column_int64(stmt.get(), 0);
    return {};
  }
  if (rc == SQLITE_DONE) return {SQLITE_ERROR, "query returned no row"};
  return sql_status(db, rc);
}

}  // namespace engine::store_detail
