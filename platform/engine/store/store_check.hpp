#pragma once
// Deciding whether an existing store file can be used. Internal to the store.

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace engine::store_detail {

enum class FileVerdict {
  kNew,   // an empty database: give it our schema
  kOurs,  // our schema, passes the integrity check
  kBad,   // unusable: move it aside
  kBusy,  // locked by some other program: neither use it nor move it
};

struct FileCheck {
  FileVerdict verdict = FileVerdict::kBad;
  std::string problem;  // for kBad and kBusy: what is wrong, as "is ..." / "has ..."
};

FileCheck check_store_file(sqlite3* db);

// When the file is shorter than its own header says (or too short to hold a
// header that it begins), a description such as "is truncated (512 of 8192
// bytes)"; else empty.
std::string truncation_problem(const std::filesystem::path& file);

}  // namespace engine::store_detail
