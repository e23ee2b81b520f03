#pragma once
// The saved progress store on disk: progress.db in the data directory, an
// SQLite database with one STRICT table of named 32-bit integers.
//
// Reads come from an in-memory copy loaded at open, so get_int never touches
// the disk. set_int updates the copy and queues the write; commit() (once per
// frame, at its end) writes every queued write in one transaction, so writes
// of one frame land together or not at all. A failed commit keeps its writes
// queued for the next one. Closing, or destroying the store, commits first.
//
// One writer only: the store holds an exclusive lock on progress.db.lock for
// its whole life, and a second open of the same directory is refused.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/store/int_store.hpp"
#include "platform/engine/store/store_lock.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Process exit statuses for the failures that stop the program at start-up.
inline constexpr int kExitDataDirUnusable = 2;
inline constexpr int kExitStoreInUse = 3;

class SqliteStore;

struct StoreOpenResult {
  std::unique_ptr<SqliteStore> store;  // set when the store could be opened
  int exit_status = 0;                 // 0 with a store; else the status to exit with
  std::string error;                   // fatal: one clear line for the user; not logged here
  // Problems the game goes on from (a file moved aside, values that read as
  // absent). Each has also been written to the debug log.
  std::vector<std::string> notices;

  explicit operator bool() const { return store != nullptr; }
};

struct StoreOpenOptions {
  // The clock that names moved-aside files; tests fix it.
  std::function<std::chrono::system_clock::time_point()> now = [] {
    return std::chrono::system_clock::now();
  };
};

class SqliteStore : public IntStore {
 public:
  // Opens (creating when needed) progress.db in data_dir. Never throws and
  // never waits on another copy of the game.
  static StoreOpenResult open(const std::filesystem::path& data_dir,
                              const StoreOpenOptions& options = {});

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int32_t get_int(std::string_view key, int32_t default_value) const override;
  void set_int(std::string_view key, int32_t value) override;
  void commit() override;

  // Commits what is pending, then closes the file and gives up the lock.
  // Returns false when pending writes could not be saved (they are reported in
  // the log). Later writes stay in memory only. Safe to call twice.
  bool close();

  // Writes queued and not yet durable: nonzero after a failed commit.
  std::size_t pending_writes() const { return pending_.size(); }
  const std::filesystem::path& file() const { return file_; }

  // The prepared statements of an open store; defined inside the store's sources.
  struct Statements;

 private:
  using Map = std::map<std::string, int32_t, std::less<>>;

  SqliteStore(std::filesystem::path file, sqlite3* db, std::unique_ptr<Statements> statements,
              StoreLock lock, Map values);
  bool write_pending();
  void finish_db();

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
  StoreLock lock_;
  Map values_;
  Map pending_;
  // Consecutive failed commits: the first of a run is logged, and so is the
  // recovery, so a full disk does not write a line every frame.
  int failed_commits_ = 0;
};

}  // namespace engine
