#pragma once
// Deciding whether an existing store file can be used. Internal to the store.

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace engine::store_detail {

enum class FileVerdict {
  kNew,    // an empty database: give it our schema
  kOurs,   // our schema, passes the integrity check
  kBad,    // its own content is unusable: move it aside
  kBusy,   // locked by some other program: neither use it nor move it
  kStuck,  // the file may be fine, but what is around it (its kind, a link, its
           // permissions, the file system) keeps it from being used: stop and
           // leave it as it is
};

struct FileCheck {
  FileVerdict verdict = FileVerdict::kBad;
  std::string problem;  // for kBad, kBusy and kStuck: what is wrong, as "is ..." / "has ..."
};

FileCheck check_store_file(sqlite3* db);

// An open connection to a file that passed check_store_file must also take
// writes: SQLite quietly opens read-only a file whose header asks for a newer
// write format (its byte 18 or 19 above 2), and the game would only learn at
// its first commit. kOurs when writes can go ahead.
FileCheck check_writable(sqlite3* db, const std::filesystem::path& file);

// Judges the outcome of an SQLite call on an existing file: a damaged or
// foreign file is kBad, a lock is kBusy, anything else (permissions, I/O,
// memory) says nothing about the content and is kStuck.
FileCheck sql_failure(int code, std::string_view message, std::string_view doing);

// What the entries at file and its journal names (-wal, -shm, -journal) are,
// before SQLite touches any of them: a name that exists must be a regular
// file (never a link, directory, FIFO, socket or device) that this process
// may read and write, in a directory it may write. Empty when all is well; else what is wrong,
// naming the entry, for a kStuck verdict.
std::string surroundings_problem(const std::filesystem::path& file);

// The first bytes of an existing regular file, read without blocking and
// without following a link: a non-empty file that does not begin with the
// SQLite signature, or is too short to hold a header, is no store (SQLite
// would take a file of a few bytes for a new, empty database and write over
// it). kNew for an empty file, kOurs when the open may go ahead, else kBad
// or kStuck with the problem.
FileCheck check_file_start(const std::filesystem::path& file);

// When the file is shorter than its own header says (or too short to hold a
// header that it begins), a description such as "is truncated (512 of 8192
// bytes)"; else empty.
std::string truncation_problem(const std::filesystem::path& file);

}  // namespace engine::store_detail
