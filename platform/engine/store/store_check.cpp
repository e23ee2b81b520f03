#include "platform/engine/store/store_check.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <cstring>
#include <fstream>

#include "platform/engine/store/sqlite_handle.hpp"
#include "platform/engine/store/store_schema.hpp"

namespace engine::store_detail {
namespace {

// Every file SQLite writes begins with these 16 bytes (the terminating NUL included).
constexpr char kMagic[] = "SQLite format 3";
constexpr std::size_t kMagicSize = sizeof kMagic;
constexpr std::size_t kHeaderSize = 100;

FileCheck failure(const SqlStatus& s, std::string_view doing) {
  FileCheck c;
  switch (s.primary()) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      c.verdict = FileVerdict::kBusy;
      c.problem = "is locked by another program";
      return c;
    case SQLITE_NOTADB:
      c.problem = "is not an SQLite database";
      return c;
    case SQLITE_CORRUPT:
      c.problem = fmt::format("is damaged ({})", s.message);
      return c;
    default:
      c.problem = fmt::format("cannot be read while {} ({})", doing, s.message);
      return c;
  }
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
  constexpr Column kColumns[] = {{"key", "TEXT", 1}, {"value", "INTEGER", 0}};
  StmtHandle info;
  s = prepare(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('ints') ORDER BY cid",
              info);
  if (!s.ok()) return failure(s, "reading its tables");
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
  const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
  if (first != nullptr && std::strcmp(first, "ok") == 0) return {FileVerdict::kOurs, {}};
  return bad(fmt::format("fails its integrity check ({})", first != nullptr ? first : "no detail"));
}

uint32_t big_endian(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  return v;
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

  if (app_id == 0 && version == 0 && objects == 0) return {FileVerdict::kNew, {}};
  if (app_id != kStoreApplicationId) {
    return bad(fmt::format("belongs to another program (application id {:#x})",
                           static_cast<uint32_t>(app_id)));
  }
  if (version != kStoreUserVersion) {
    return bad(fmt::format("has an unknown layout version ({})", version));
  }
  if (FileCheck shape = check_table_shape(db); shape.verdict != FileVerdict::kOurs) return shape;
  return check_integrity(db);
}

std::string truncation_problem(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  unsigned char header[kHeaderSize] = {};
  in.read(reinterpret_cast<char*>(header), kHeaderSize);
  const auto got = static_cast<std::size_t>(in.gcount());
  if (got == 0) return {};
  if (std::memcmp(header, kMagic, std::min(got, kMagicSize)) != 0) return {};
  if (got < kHeaderSize) return fmt::format("is truncated ({} bytes, not even a header)", got);

  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return {};
  uint64_t page_size = big_endian(header + 16, 2);
  if (page_size == 1) page_size = 65536;
  // Only a power of two from 512 to 65536 bytes is a page size; anything else
  // is noise behind the signature, which the open that follows reports as
  // not a database rather than as a truncation.
  const bool power_of_two = (page_size & (page_size - 1)) == 0;
  if (page_size < 512 || page_size > 65536 || !power_of_two) return {};
  const uint64_t pages = big_endian(header + 28, 4);
  // The page count in the header is only trusted when its change counter
  // matches the "valid for" counter; older writers left it stale.
  const bool count_valid = big_endian(header + 24, 4) == big_endian(header + 92, 4);
  if (!count_valid || pages == 0) return {};
  const uint64_t expected = page_size * pages;
  if (size >= expected) return {};
  return fmt::format("is truncated ({} of {} bytes)", size, expected);
}

}  // namespace engine::store_detail
