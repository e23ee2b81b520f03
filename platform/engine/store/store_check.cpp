/*
 * Sorts a store file into verdicts that separate bad content from bad surroundings, working at two
 * levels. Some checks use plain system calls on the path: the kind and permissions of the entries,
 * the signature, and the length the header promises. The others need an open connection and ask
 * SQLite about the identity, table shape, integrity and writability of the database. Failed SQLite
 * calls go through sql_failure, so one error code gets the same verdict wherever it turns up, and
 * the problem texts are fragments that read on after the file's name.
 */
#include "platform/engine/store/store_check.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/engine/store/sqlite_handle.hpp"
#include "platform/engine/store/store_schema.hpp"

namespace engine::store_detail {
namespace {

// Every file SQLite writes begins with these 16 bytes (the terminating NUL included).
constexpr char kMagic[] = "SQLite format 3";
constexpr std::size_t kMagicSize = sizeof kMagic;
// Must equal the length of FileStart::header, because got == kHeaderSize is how callers tell that
// a whole header was read.
constexpr std::size_t kHeaderSize = 100;

FileCheck failure(const SqlStatus& s, std::string_view doing) {
  return sql_failure(s.code, s.message, doing);
}

FileCheck bad(std::string problem) {
  return {FileVerdict::kBad, std::move(problem)};
}

// Our table exactly: a rowid table, STRICT, key TEXT primary key NOT NULL,
// value INTEGER NOT NULL, nothing more.
FileCheck check_table_shape(sqlite3* db) {
  StmtHandle list;
  SqlStatus s = prepare(db,
                        "SELECT type, ncol, wr, strict FROM pragma_table_list "
                        "WHERE schema = 'main' AND name = 'ints'",
                        list);
  if (!s.ok()) return failure(s, "reading its tables");
  int rc = sqlite3_step(list.get());
  if (rc == SQLITE_DONE) return bad("has no table of saved values");
  if (rc != SQLITE_ROW) return failure(sql_status(db, rc), "reading its tables");
  const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 0));
  // The columns are type, ncol, wr and strict: an ordinary table of two columns, with wr 0 (it has
  // a rowid) and strict 1. A view or virtual table named ints fails on the type.
  if (type == nullptr || std::strcmp(type, "table") != 0 ||
      sqlite3_column_int(list.get(), 1) != 2 || sqlite3_column_int(list.get(), 2) != 0 ||
      sqlite3_column_int(list.get(), 3) != 1) {
    return bad("has a table of saved values of the wrong shape");
  }

  struct Column {
    const char* name;
    const char* type;
    int pk;
  };
  // pk is the column's 1-based place in the primary key, and 0 means it is not part of it.
  constexpr Column kColumns[] = {{"key", "TEXT", 1}, {"value", "INTEGER", 0}};
  StmtHandle info;
  s = prepare(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('ints') ORDER BY cid",
              info);
  if (!s.ok()) return failure(s, "reading its tables");
  // Rows come in cid order, so key must be first and value second. No third row is looked for,
  // since ncol was already required to be 2.
  for (const Column& want : kColumns) {
    rc = sqlite3_step(info.get());
    if (rc != SQLITE_ROW) {
      if (rc == SQLITE_DONE) return bad("has a table of saved values of the wrong shape");
      return failure(sql_status(db, rc), "reading its tables");
    }
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0));
    const auto* col_type = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
    if (name == nullptr || col_type == nullptr || std::strcmp(name, want.name) != 0 ||
        sqlite3_stricmp(col_type, want.type) != 0 || sqlite3_column_int(info.get(), 2) != 1 ||
        sqlite3_column_int(info.get(), 3) != want.pk) {
      return bad("has a table of saved values of the wrong shape");
    }
  }
  return {FileVerdict::kOurs, {}};
}

FileCheck check_integrity(sqlite3* db) {
  StmtHandle stmt;
  SqlStatus s = prepare(db, "PRAGMA integrity_check", stmt);
  if (!s.ok()) return failure(s, "checking its integrity");
  const int rc = sqlite3_step(stmt.get());
  if (rc != SQLITE_ROW) return failure(sql_status(db, rc), "checking its integrity");
  // A sound database gives the single row "ok"; otherwise the rows describe problems, and only the
  // first is passed on.
  const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
  if (first != nullptr && std::strcmp(first, "ok") == 0) return {FileVerdict::kOurs, {}};
  return bad(fmt::format("fails its integrity check ({})", first != nullptr ? first : "no detail"));
}

// Takes at most 4 bytes, the width of the result. The bytes 0x10 0x00 give 0x10 << 8 = 4096.
uint32_t big_endian(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  return v;
}

// What kind of entry a mode that is not a regular file's describes.
const char* entry_kind(mode_t mode) {
  // Only the lstat in surroundings_problem can bring a link here; read_file_start refuses to open
  // one.
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

// The first bytes of a file and its size, read through a descriptor that
// never follows a link and never blocks (a named pipe with no writer would
// otherwise hold the start-up for good). Empty when the file can be read;
// else why not.
struct FileStart {
  std::array<unsigned char, 100> header{};
  std::size_t got = 0;
  uint64_t size = 0;
};

std::string read_file_start(const std::filesystem::path& file, FileStart& out) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fmt::format("cannot be opened ({})", std::strerror(errno));
  struct stat st {};
  std::string why;
  if (::fstat(fd, &st) != 0) {
    why = fmt::format("cannot be examined ({})", std::strerror(errno));
  } else if (!S_ISREG(st.st_mode)) {
    why = fmt::format("is {}, not a regular file", entry_kind(st.st_mode));
  } else {
    out.size = static_cast<uint64_t>(st.st_size);
    // A read may return fewer bytes than asked, so it is repeated until the header is full or the
    // file ends. With no error reported, got below 100 therefore means that the file itself is
    // that short.
    while (out.got < out.header.size()) {
      const ssize_t n = ::read(fd, out.header.data() + out.got, out.header.size() - out.got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        why = fmt::format("cannot be read ({})", std::strerror(errno));
        break;
      }
      if (n == 0) break;
      out.got += static_cast<std::size_t>(n);
    }
  }
  ::close(fd);
  return why;
}

std::string short_header(std::size_t got) {
  return fmt::format("is truncated ({} byte{}, not even a header)", got, got == 1 ? "" : "s");
}

}  // namespace

FileCheck check_store_file(sqlite3* db) {
  int64_t app_id = 0;
  SqlStatus s = query_int(db, "PRAGMA application_id", app_id);
  if (!s.ok()) return failure(s, "reading its header");
  int64_t version = 0;
  s = query_int(db, "PRAGMA user_version", version);
  if (!s.ok()) return failure(s, "reading its header");
  int64_t objects = 0;
  s = query_int(db, "SELECT count(*) FROM sqlite_schema", objects);
  if (!s.ok()) return failure(s, "reading its tables");

  // All three must be zero for a new database. One that has tables but never set an application id
  // falls through and is reported as another program's, with id 0x0.
  if (app_id == 0 && version == 0 && objects == 0) return {FileVerdict::kNew, {}};
  if (app_id != kStoreApplicationId) {
    // The id is a signed 32-bit number in SQLite; the cast prints -1 as 0xffffffff instead of a
    // negative hex value.
    return bad(fmt::format("belongs to another program (application id {:#x})",
                           static_cast<uint32_t>(app_id)));
  }
  if (version != kStoreUserVersion) {
    return bad(fmt::format("has an unknown layout version ({})", version));
  }
  // The integrity check comes last because it reads through the whole database, which is wasted
  // work on a file already ruled out.
  if (FileCheck shape = check_table_shape(db); shape.verdict != FileVerdict::kOurs) return shape;
  return check_integrity(db);
}

FileCheck sql_failure(int code, std::string_view message, std::string_view doing) {
  // The low byte is the primary code, so extended codes land in the same case:
  // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return {FileVerdict::kBusy, "is locked by another program"};
    case SQLITE_NOTADB:
      return bad("is not an SQLite database");
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return bad(fmt::format("is damaged ({})", message));
    default:
      return {FileVerdict::kStuck, fmt::format("cannot be read while {} ({})", doing, message)};
  }
}

FileCheck check_writable(sqlite3* db, const std::filesystem::path& file) {
  if (sqlite3_db_readonly(db, "main") != 1) return {FileVerdict::kOurs, {}};
  FileStart start;
  // The file is blamed only when a complete header shows such a version. If the header cannot be
  // read in full, the verdict stays kStuck and the file is left where it is.
  if (read_file_start(file, start).empty() && start.got == kHeaderSize &&
      (start.header[18] > 2 || start.header[19] > 2)) {
    return bad(fmt::format("has a file format this program can read but not write (versions {} {})",
                           start.header[18], start.header[19]));
  }
  return {FileVerdict::kStuck, "can only be opened read-only"};
}

std::string surroundings_problem(const std::filesystem::path& file) {
  // SQLite makes and removes its journal files next to the store.
  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
  // Creating and removing entries in a directory takes both write and search permission.
  if (::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    return fmt::format("the data directory {} cannot be written by this user ({})", dir.string(),
                       std::strerror(errno));
  }
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const std::string name = file.string() + suffix;
    struct stat st {};
    // lstat looks at the entry itself, so a link is reported as a link even when its target is
    // missing or is a regular file.
    if (::lstat(name.c_str(), &st) != 0) {
      // A missing name is fine, the main file included: SQLite can create it.
      if (errno == ENOENT) continue;
      return fmt::format("{} cannot be examined ({})", name, std::strerror(errno));
    }
    if (!S_ISREG(st.st_mode)) return fmt::format("{} is {}", name, entry_kind(st.st_mode));
    // The effective ids, as the open that follows uses them.
    if (::faccessat(AT_FDCWD, name.c_str(), R_OK | W_OK, AT_EACCESS) != 0) {
      // The mask drops the file type bits, so 0100644 is shown as 644.
      return fmt::format("{} cannot be read and written by this user (mode {:o}: {})", name,
                         st.st_mode & 07777, std::strerror(errno));
    }
  }
  return {};
}

FileCheck check_file_start(const std::filesystem::path& file) {
  FileStart start;
  if (std::string why = read_file_start(file, start); !why.empty()) {
    return {FileVerdict::kStuck, std::move(why)};
  }
  // Must come before the comparison: with no bytes to compare, memcmp reports a match and the
  // empty file would be called truncated.
  if (start.size == 0) return {FileVerdict::kNew, {}};
  // Compares only as many bytes as were read. A 5-byte file "SQLit" matches and is reported below
  // as truncated, while "hello" is not a database.
  if (std::memcmp(start.header.data(), kMagic, std::min(start.got, kMagicSize)) != 0) {
    return bad("is not an SQLite database");
  }
  if (start.got < kHeaderSize) return bad(short_header(start.got));
  return {FileVerdict::kOurs, {}};
}

std::string truncation_problem(const std::filesystem::path& file) {
  FileStart start;
  // A file that cannot be read, or is empty, has no truncation to report; the empty result says
  // nothing else about it.
  if (!read_file_start(file, start).empty() || start.got == 0) return {};
  const unsigned char* header = start.header.data();
  const std::size_t got = start.got;
  if (std::memcmp(header, kMagic, std::min(got, kMagicSize)) != 0) return {};
  if (got < kHeaderSize) return short_header(got);

  const uint64_t size = start.size;
  uint64_t page_size = big_endian(header + 16, 2);
  // The two-byte field cannot hold 65536, so the format stores 1 for it.
  if (page_size == 1) page_size = 65536;
  // Only a power of two from 512 to 65536 bytes is a page size; anything else
  // is noise behind the signature, which the open that follows reports as
  // not a database rather than as a truncation.
  const bool power_of_two = (page_size & (page_size - 1)) == 0;
  // The range test is needed beside the bit test, which also passes 0: 0 & (0 - 1) is 0. For 4096,
  // 4096 & 4095 is 0 and the size is accepted.
  if (page_size < 512 || page_size > 65536 || !power_of_two) return {};
  const uint64_t pages = big_endian(header + 28, 4);
  // The page count in the header is only trusted when its change counter
  // matches the "valid for" counter; older writers left it stale.
  const bool count_valid = big_endian(header + 24, 4) == big_endian(header + 92, 4);
  if (!count_valid || pages == 0) return {};
  // Multiplied in 64 bits, since 65536 times a 32-bit page count does not fit in 32. With
  // 4096-byte pages and a count of 2, 8192 bytes are expected, so a file of 512 is truncated and a
  // longer one is not.
  const uint64_t expected = page_size * pages;
  if (size >= expected) return {};
  return fmt::format("is truncated ({} of {} bytes)", size, expected);
}

}  // namespace engine::store_detail
