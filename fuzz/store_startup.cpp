// The store's start-up on any bytes as progress.db: it opens them as a store,
// moves them aside, or stops with a clear message, and never crashes or
// hangs. What it opens must take a write and close cleanly. The data
// directory is a fresh one of this process's own, emptied between inputs.
// An input that holds the line "--wal--" is two files: the bytes before it
// are progress.db, those after it its write-ahead journal (as a killed run
// leaves them), so the journal's recovery is fuzzed too.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/fuzz_input.hpp"
#include "platform/engine/store/sqlite_store.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path& data_dir() {
  static const fs::path dir = [] {
    // Memory-backed where there is one: every start-up syncs the file.
    const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
    std::string pattern = (base / "stillhunt-fuzz-store.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return fs::path(pattern);
  }();
  return dir;
}

void empty(const fs::path& dir) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
}

struct RemoveAtExit {
  ~RemoveAtExit() {
    std::error_code ec;
    fs::remove_all(data_dir(), ec);
  }
} remove_at_exit;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& dir = data_dir();
  empty(dir);
  const std::string_view input = fuzz::as_text(data, size);
  constexpr std::string_view kSplit = "\n--wal--\n";
  const std::size_t split = input.find(kSplit);
  const auto write = [&dir](const char* name, std::string_view bytes) {
    std::ofstream out(dir / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
  };
  if (split == std::string_view::npos) {
    write("progress.db", input);
  } else {
    write("progress.db", input.substr(0, split));
    write("progress.db-wal", input.substr(split + kSplit.size()));
  }
  engine::StoreOpenResult opened = engine::SqliteStore::open(dir);
  if (!opened) {
    // Bytes alone never make the directory unusable in a way that is not
    // explained: a stop always says why.
    if (opened.error.empty() || opened.exit_status == 0) std::abort();
    return 0;
  }
  opened.store->set_int("FuzzKey", 7);
  if (opened.store->get_int("FuzzKey", 0) != 7) std::abort();
  if (!opened.store->close()) std::abort();
  return 0;
}
