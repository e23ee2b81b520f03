// The store's start-up on any bytes as progress.db: it opens them as a store,
// moves them aside, or stops with a clear message, and never crashes or
// hangs. What it opens must take a write and close cleanly. The data
// directory is a fresh one of this process's own, emptied between inputs.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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
  {
    std::ofstream out(dir / "progress.db", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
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
