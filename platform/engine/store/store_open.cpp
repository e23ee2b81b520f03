// Opening the store: the data directory, the single-writer lock, judging an
// existing file, moving an unusable one aside, creating a fresh one, and
// loading the values into memory.

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/engine/log/log.hpp"
#include "platform/engine/store/aside.hpp"
#include "platform/engine/store/data_dir.hpp"
#include "platform/engine/store/sqlite_handle.hpp"
#include "platform/engine/store/sqlite_store.hpp"
#include "platform/engine/store/store_check.hpp"
#include "platform/engine/store/store_schema.hpp"
#include "platform/engine/store/store_statements.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace store_detail;

using Values = std::map<std::string, int32_t, std::less<>>;

fs::path companion(const fs::path& file, const char* suffix) {
  return fs::path(file.string() + suffix);
}

bool taken(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// Keys are arbitrary text: show them quoted, with control bytes escaped and
// very long ones cut, so one report stays one readable line.
std::string quoted_key(std::string_view key) {
  constexpr std::size_t kMaxShown = 80;
  std::string out = "\"";
  for (std::size_t i = 0; i < key.size() && i < kMaxShown; ++i) {
    const auto c = static_cast<unsigned char>(key[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      out += fmt::format("\\x{:02x}", c);
    } else {
      out += static_cast<char>(c);
    }
  }
  out += key.size() > kMaxShown ? "\"..." : "\"";
  return out;
}

SqlStatus open_connection(const fs::path& file, int flags, DbHandle& db) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, flags | SQLITE_OPEN_EXRESCODE, nullptr);
  db.reset(raw);
  SqlStatus s = sql_status(raw, rc);
  if (!s.ok()) return s;
  // The file may come from anywhere: no schema code runs with privileges, and
  // the connection refuses writes that could damage the file's structure.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  // Never wait: the lock already keeps our other copies out, and a frame must
  // not stall behind some outside program; a busy commit is retried next frame.
  sqlite3_busy_timeout(raw, 0);
  return s;
}

// Write-ahead journal and full sync on every commit. Returns a notice when the
// file system cannot do write-ahead logging (the store still works).
SqlStatus set_durability(sqlite3* db, const fs::path& file, std::vector<std::string>& notices) {
  StmtHandle mode;
  SqlStatus s = prepare(db, "PRAGMA journal_mode=WAL", mode);
  if (!s.ok()) return s;
  const int rc = sqlite3_step(mode.get());
  if (rc != SQLITE_ROW) return sql_status(db, rc);
  const auto* got = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
  if (got == nullptr || sqlite3_stricmp(got, "wal") != 0) {
    notices.push_back(
        fmt::format("saved progress: {} cannot use a write-ahead journal here; using \"{}\"",
                    file.string(), got != nullptr ? got : "unknown"));
  }
  return exec(db, "PRAGMA synchronous=FULL");
}

SqlStatus create_schema(sqlite3* db) {
  SqlStatus s = exec(db, "BEGIN IMMEDIATE");
  if (!s.ok()) return s;
  const std::string header = fmt::format("PRAGMA application_id = {}; PRAGMA user_version = {}",
                                         kStoreApplicationId, kStoreUserVersion);
  s = exec(db, kStoreCreateTable);
  if (s.ok()) s = exec(db, header.c_str());
  if (s.ok()) s = exec(db, "COMMIT");
  if (!s.ok() && sqlite3_get_autocommit(db) == 0) exec(db, "ROLLBACK");
  return s;
}

// Loads every usable value. A value that is not a 32-bit integer reads as
// absent and stays in the file untouched; it is reported once, here.
SqlStatus load_values(sqlite3* db, Values& values, std::vector<std::string>& bad_values) {
  StmtHandle stmt;
  SqlStatus s = prepare(db, "SELECT key, value FROM ints", stmt);
  if (!s.ok()) return s;
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    const int bytes = sqlite3_column_bytes(stmt.get(), 0);
    std::string key = text != nullptr ? std::string(text, static_cast<std::size_t>(bytes)) : "";
    if (sqlite3_column_type(stmt.get(), 1) != SQLITE_INTEGER) {
      bad_values.push_back(quoted_key(key) + " holds a value that is not an integer");
      continue;
    }
    const int64_t v = sqlite3_column_int64(stmt.get(), 1);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
      bad_values.push_back(
          fmt::format("{} holds {}, which does not fit in 32 bits", quoted_key(key), v));
      continue;
    }
    values.insert_or_assign(std::move(key), static_cast<int32_t>(v));
  }
  return sql_status(db, rc);
}

// Tightens modes of a file that was ours already; the journal files SQLite
// creates later take the database file's mode.
void restrict_modes(const fs::path& file) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path p = companion(file, suffix);
    std::error_code ec;
    if (taken(p)) {
      fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace,
                      ec);
    }
  }
}

// Milliseconds the start-up waits for another program's brief hold on the file.
constexpr int kStartUpBusyWaitMs = 1000;

struct Opened {
  FileCheck check;
  DbHandle db;
  Values values;
  std::vector<std::string> notices;
};

Opened open_existing(const fs::path& file) {
  Opened o;
  o.check = check_file_start(file);
  if (o.check.verdict == FileVerdict::kBad || o.check.verdict == FileVerdict::kStuck) return o;
  // Not SQLITE_OPEN_NOFOLLOW: it refuses a data directory reached through a
  // link as well; the names themselves were looked at just before.
  SqlStatus s = open_connection(file, SQLITE_OPEN_READWRITE, o.db);
  if (!s.ok()) {
    o.check = sql_failure(s.code, s.message, "opening it");
    return o;
  }
  // Until the file is known to be ours, closing must not checkpoint: that would
  // fold its journal into it and delete the journal before it is moved aside.
  sqlite3_db_config(o.db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Before the first frame a short wait costs nothing: another program's
  // reader that is just recovering the journal of a killed run, or reading a
  // backup, holds the file for milliseconds and is waited out rather than
  // taken for a program that keeps it locked. Frames never wait (see
  // open_connection), so the wait ends with the start-up.
  sqlite3_busy_timeout(o.db.get(), kStartUpBusyWaitMs);
  o.check = check_store_file(o.db.get());
  if (o.check.verdict != FileVerdict::kOurs && o.check.verdict != FileVerdict::kNew) return o;
  if (FileCheck w = check_writable(o.db.get(), file); w.verdict != FileVerdict::kOurs) {
    o.check = std::move(w);
    return o;
  }

  const bool fresh = o.check.verdict == FileVerdict::kNew;
  s = set_durability(o.db.get(), file, o.notices);
  if (s.ok() && fresh) s = create_schema(o.db.get());
  std::vector<std::string> bad_values;
  if (s.ok()) s = load_values(o.db.get(), o.values, bad_values);
  if (!s.ok()) {
    o.check = sql_failure(s.code, s.message, "loading it");
    return o;
  }
  for (const std::string& b : bad_values) {
    o.notices.push_back(fmt::format("saved progress: in {}, key {}; it reads as unset and is kept",
                                    file.string(), b));
  }
  sqlite3_db_config(o.db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  sqlite3_busy_timeout(o.db.get(), 0);
  restrict_modes(file);
  o.check.verdict = FileVerdict::kOurs;
  return o;
}

// A new, empty file made here with mode 0600 (never through the umask), then
// given our schema.
SqlStatus create_fresh(const fs::path& file, DbHandle& db, std::vector<std::string>& notices) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return {SQLITE_CANTOPEN, std::strerror(errno)};
  ::close(fd);
  SqlStatus s = open_connection(file, SQLITE_OPEN_READWRITE, db);
  if (s.ok()) s = set_durability(db.get(), file, notices);
  if (s.ok()) s = create_schema(db.get());
  return s;
}

SqlStatus prepare_statements(sqlite3* db, SqliteStore::Statements& st) {
  SqlStatus s = prepare(db, "BEGIN IMMEDIATE", st.begin);
  if (s.ok()) {
    s = prepare(db,
                "INSERT INTO ints(key, value) VALUES(?1, ?2) "
                "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                st.upsert);
  }
  if (s.ok()) s = prepare(db, "COMMIT", st.commit);
  if (s.ok()) s = prepare(db, "ROLLBACK", st.rollback);
  return s;
}

}  // namespace

StoreOpenResult SqliteStore::open(const fs::path& data_dir, const StoreOpenOptions& options) {
  StoreOpenResult result;
  auto fatal = [&result](int status, std::string message) {
    result.exit_status = status;
    result.error = std::move(message);
    return std::move(result);
  };
  auto notice = [&result](std::string line) {
    log_line(line);
    result.notices.push_back(std::move(line));
  };
  auto now = [&options] { return options.now ? options.now() : std::chrono::system_clock::now(); };

  if (std::string why = ensure_data_dir(data_dir); !why.empty()) {
    return fatal(kExitDataDirUnusable,
                 fmt::format("cannot use the data directory {}: {}", data_dir.string(), why));
  }
  StoreLock lock;
  std::string why;
  switch (lock.acquire(data_dir / kStoreLockFileName, why)) {
    case StoreLock::Outcome::kLocked:
      break;
    case StoreLock::Outcome::kHeldElsewhere:
      return fatal(kExitStoreInUse,
                   fmt::format("the saved progress in {} is in use: {}", data_dir.string(), why));
    case StoreLock::Outcome::kCannotWrite:
      return fatal(kExitDataDirUnusable, fmt::format("cannot write in the data directory {}: {}",
                                                     data_dir.string(), why));
  }

  const fs::path file = data_dir / kStoreFileName;
  // Only a file whose own content is bad is moved aside. When what lies
  // around it is wrong, moving it would lose progress that is fine.
  if (std::string problem = surroundings_problem(file); !problem.empty()) {
    return fatal(kExitDataDirUnusable,
                 fmt::format("saved progress: {}; the saved progress is left as it is", problem));
  }
  // Journal files next to a missing or empty database: SQLite would delete a
  // journal next to an empty file, and replay one into a new file it does
  // not belong to. Neither may happen to something we did not write.
  std::error_code size_ec;
  const bool no_contents = !taken(file) || fs::file_size(file, size_ec) == 0;
  if (no_contents && (taken(companion(file, "-wal")) || taken(companion(file, "-shm")))) {
    const fs::path moved = move_aside(file, now(), why);
    if (moved.empty()) {
      return fatal(kExitDataDirUnusable,
                   fmt::format("saved progress: cannot move aside the journal files left "
                               "without {}: {}",
                               file.string(), why));
    }
    notice(fmt::format(
        "saved progress: journal files were left next to a missing or empty {}; moved aside as {}",
        file.string(), moved.string()));
  }

  DbHandle db;
  Values values;
  if (taken(file)) {
    Opened o = open_existing(file);
    // A file shorter than its own header says is bad content, whatever
    // error reading past its end gave.
    if (o.check.verdict == FileVerdict::kBad || o.check.verdict == FileVerdict::kStuck) {
      o.db.reset();
      if (std::string cut = truncation_problem(file); !cut.empty()) {
        o.check = {FileVerdict::kBad, std::move(cut)};
      }
    }
    if (o.check.verdict == FileVerdict::kBusy) {
      return fatal(kExitStoreInUse,
                   fmt::format("the saved progress {} {}", file.string(), o.check.problem));
    }
    if (o.check.verdict == FileVerdict::kStuck) {
      return fatal(kExitDataDirUnusable, fmt::format("saved progress: {} {}; it is left as it is",
                                                     file.string(), o.check.problem));
    }
    if (o.check.verdict == FileVerdict::kBad) {
      const std::string& problem = o.check.problem;
      const fs::path moved = move_aside(file, now(), why);
      if (moved.empty()) {
        return fatal(kExitDataDirUnusable,
                     fmt::format("saved progress: {} {} and cannot be moved aside: {}",
                                 file.string(), problem, why));
      }
      notice(fmt::format("saved progress: {} {}; moved aside as {}; starting from defaults",
                         file.string(), problem, moved.string()));
    } else {
      db = std::move(o.db);
      values = std::move(o.values);
      for (std::string& n : o.notices) notice(std::move(n));
    }
  }

  if (db == nullptr) {
    std::vector<std::string> fresh_notices;
    const SqlStatus s = create_fresh(file, db, fresh_notices);
    if (!s.ok()) {
      return fatal(kExitDataDirUnusable, fmt::format("cannot create the saved progress file {}: {}",
                                                     file.string(), s.message));
    }
    for (std::string& n : fresh_notices) notice(std::move(n));
  }

  auto statements = std::make_unique<Statements>();
  if (const SqlStatus s = prepare_statements(db.get(), *statements); !s.ok()) {
    return fatal(kExitDataDirUnusable, fmt::format("cannot prepare the saved progress file {}: {}",
                                                   file.string(), s.message));
  }
  result.store.reset(new SqliteStore(file, db.release(), std::move(statements), std::move(lock),
                                     std::move(values)));
  return result;
}

}  // namespace engine
