/*
 * Serves reads from a map in memory and carries changed values to SQLite in batches. A changed
 * value goes into both values_ and pending_, and pending_ is emptied only after the transaction
 * has committed, so a failure leaves it whole for the next try. A null db_ marks a closed store,
 * whose values can still be read and set in memory. Closing writes first, then drops the
 * statements and the connection, and gives up the lock last.
 */
#include "platform/engine/store/sqlite_store.hpp"

#include <fmt/format.h>

#include <utility>

#include "platform/engine/log/log.hpp"
#include "platform/engine/store/store_statements.hpp"

namespace engine {
namespace {

using store_detail::sql_status;
using store_detail::SqlStatus;

// Steps a statement that returns no rows and makes it ready for its next use.
SqlStatus run(sqlite3* db, sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  // Taken before the reset, while the connection still holds this step's message.
  SqlStatus s = sql_status(db, rc);
  sqlite3_reset(stmt);
  return s;
}

}  // namespace

SqliteStore::SqliteStore(std::filesystem::path file, sqlite3* db,
                         std::unique_ptr<Statements> statements, StoreLock lock, Map values)
    : file_(std::move(file)),
      db_(db),
      statements_(std::move(statements)),
      lock_(std::move(lock)),
      values_(std::move(values)) {}

SqliteStore::~SqliteStore() {
  close();
}

int32_t SqliteStore::get_int(std::string_view key, int32_t default_value) const {
  const auto it = values_.find(key);
  return it == values_.end() ? default_value : it->second;
}

void SqliteStore::set_int(std::string_view key, int32_t value) {
  const auto it = values_.find(key);
  if (it != values_.end()) {
    // Rewriting the value a key already holds changes nothing on disk: it is
    // either durable or already queued.
    if (it->second == value) return;
    it->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
  // One entry per key: setting 3 and then 5 in a frame queues a single write of 5.
  const auto queued = pending_.find(key);
  if (queued != pending_.end()) {
    queued->second = value;
  } else {
    pending_.emplace(std::string(key), value);
  }
}

void SqliteStore::commit() {
  if (db_ != nullptr) write_pending();
}

bool SqliteStore::write_pending() {
  if (pending_.empty()) return true;
  if (db_ == nullptr) return false;
  Statements& st = *statements_;

  SqlStatus s = run(db_, st.begin.get());
  if (s.ok()) {
    for (const auto& [key, value] : pending_) {
      sqlite3_bind_text(st.upsert.get(), 1, key.data(), static_cast<int>(key.size()),
                        SQLITE_STATIC);
      sqlite3_bind_int(st.upsert.get(), 2, value);
      s = run(db_, st.upsert.get());
      if (!s.ok()) break;
    }
    // The key was bound without a copy and points into pending_, so the binding goes before that
    // map is cleared.
    sqlite3_clear_bindings(st.upsert.get());
  }
  if (s.ok()) s = run(db_, st.commit.get());
  // On some errors SQLite ends the transaction itself and autocommit is back on; otherwise it must
  // be rolled back here, or the next begin would fail inside it.
  if (!s.ok() && sqlite3_get_autocommit(db_) == 0) run(db_, st.rollback.get());

  if (s.ok()) {
    if (failed_commits_ > 0) {
      log_line(fmt::format("saved progress: {} written again after {} failed attempts",
                           file_.string(), failed_commits_));
    }
    failed_commits_ = 0;
    pending_.clear();
    return true;
  }
  if (failed_commits_ == 0) {
    log_line(fmt::format(
        "saved progress: could not write {} changed values to {} ({}); keeping them to retry "
        "at the end of every frame",
        pending_.size(), file_.string(), s.message));
  }
  ++failed_commits_;
  return false;
}

bool SqliteStore::close() {
  // Already closed: true unless values are still queued, from a failed last write or set since.
  if (db_ == nullptr) return pending_.empty();
  const bool saved = write_pending();
  if (!saved) {
    log_line(fmt::format("saved progress: {} changed values could not be saved before closing {}",
                         pending_.size(), file_.string()));
  }
  finish_db();
  lock_.release();
  return saved;
}

void SqliteStore::finish_db() {
  // Statements first: a connection with live statements does not close.
  statements_.reset();
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

}  // namespace engine
