// Opening the store: where it lives, who may hold it, what stops the program,
// and the file modes it leaves.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/store/data_dir.hpp"
#include "platform/engine/store/store_schema.hpp"
#include "tests/platform/engine/store/store_fixture.hpp"

namespace engine::store_test {
namespace {

// Sets or clears one environment variable for the life of the object.
class EnvVar {
 public:
  // A null value clears the variable. The old value is copied into a string first, since the
  // pointer from getenv may not survive the setenv that follows.
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvVar() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  // Empty when the variable was not set before, which is different from being set to an empty
  // string; the destructor then unsets it again.
  std::optional<std::string> old_;
};

struct DirCase {
  std::optional<fs::path> option;
  const char* xdg;  // nullptr: unset
  const char* home;
  fs::path expect;
};

// An option is used as it stands, even when relative, while the environment paths get the game's
// directory added. An empty option counts as none, and an empty or relative XDG_DATA_HOME falls
// through to HOME.
TEST(ResolveDataDir, OptionThenXdgDataHomeThenHome) {
  const std::vector<DirCase> cases = {
      {fs::path("/games/save"), "/xdg", "/home/u", "/games/save"},
      {fs::path("relative/dir"), nullptr, "/home/u", "relative/dir"},
      {std::nullopt, "/xdg", "/home/u", "/xdg/stillhunt"},
      {fs::path(""), "/xdg", "/home/u", "/xdg/stillhunt"},
      {std::nullopt, "", "/home/u", "/home/u/.local/share/stillhunt"},
      {std::nullopt, "not/absolute", "/home/u", "/home/u/.local/share/stillhunt"},
      {std::nullopt, nullptr, "/home/u", "/home/u/.local/share/stillhunt"},
  };
  for (const DirCase& c : cases) {
    // Both objects end with each pass, so every case starts from the real environment.
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    EnvVar home("HOME", c.home);
    EXPECT_EQ(resolve_data_dir(c.option), c.expect)
        << "option " << (c.option ? c.option->string() : "none") << ", XDG "
        << (c.xdg ? c.xdg : "unset");
  }
}

TEST(OpenStore, CreatesAMissingDataDirectoryWithItsParents) {
  TempDir dir;
  const fs::path data = dir.path() / "a" / "b" / "stillhunt";
  auto store = open_ok(data);
  ASSERT_TRUE(store);
  EXPECT_TRUE(fs::exists(data / "progress.db"));
  EXPECT_EQ(mode_of(data), 0700u);
}

// Covers a regular file standing where the directory should be, and one standing where its parent
// should be.
TEST(OpenStore, ADataDirectoryThatCannotBeMadeStopsWithStatusTwo) {
  TempDir dir;
  write_file(dir.path() / "plain", "a regular file");
  for (const fs::path& data : {dir.path() / "plain", dir.path() / "plain" / "below"}) {
    StoreOpenResult r = SqliteStore::open(data);
    EXPECT_FALSE(r.store) << data;
    EXPECT_EQ(r.exit_status, kExitDataDirUnusable) << data;
    EXPECT_NE(r.error.find(data.string()), std::string::npos) << r.error;
  }
  EXPECT_EQ(read_file(dir.path() / "plain"), "a regular file");
}

// Both opens happen in one process, so the refusal has to work there too and not just between
// processes.
TEST(OpenStore, ASecondCopyIsRefusedWithStatusThreeAndTheFirstKeepsWorking) {
  TempDir dir;
  auto first = open_ok(dir.path());
  first->set_int("Coins", 10);
  first->commit();

  StoreOpenResult second = SqliteStore::open(dir.path());
  EXPECT_FALSE(second.store);
  EXPECT_EQ(second.exit_status, kExitStoreInUse);
  EXPECT_NE(second.error.find("in use"), std::string::npos) << second.error;

  first->set_int("Coins", 20);
  first->commit();
  EXPECT_EQ(stored_value(dir.path() / "progress.db", "Coins"), 20);
  // Gives up the hold on the directory; without this the third open would be refused like the
  // second.
  first.reset();

  auto third = open_ok(dir.path());
  EXPECT_EQ(third->get_int("Coins", 0), 20);
}

// A file that some other program has locked is fine, just busy: it must be
// neither used nor moved aside.
TEST(OpenStore, AFileLockedByAnotherProgramStopsWithStatusThreeAndStaysInPlace) {
  TempDir dir;
  const fs::path file = dir.path() / "progress.db";
  make_our_file(file, {});
  insert_value(file, "Level", 3);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // Takes SQLite's own lock through a plain connection, not through the store. The status is the
  // same as for a second copy, but the message says "locked".
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  StoreOpenResult r = SqliteStore::open(dir.path());
  EXPECT_FALSE(r.store);
  EXPECT_EQ(r.exit_status, kExitStoreInUse);
  EXPECT_NE(r.error.find("locked"), std::string::npos) << r.error;

  // The lock must go before the store is opened again below, where the old value shows the file
  // was left intact.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".bad-"), std::string::npos) << entry.path();
  }
  auto store = open_ok(dir.path());
  EXPECT_EQ(store->get_int("Level", 0), 3);
}

// Whatever the umask, the store and its journal files are the user's alone.
TEST(OpenStore, FilesAreReadableAndWritableByTheOwnerOnly) {
  TempDir dir;
  // With a mask of 0 nothing trims the modes, so 0600 can only come from the store. The mask
  // belongs to the whole process and is put back at the end.
  const mode_t old_mask = ::umask(0);
  {
    // Checked while the store is open, because SQLite normally removes the -wal and -shm files
    // when the last connection closes.
    auto store = open_ok(dir.path());
    store->set_int("Level", 1);
    store->commit();
    const fs::path file = dir.path() / "progress.db";
    for (const char* suffix : {"", "-wal", "-shm"}) {
      const fs::path p(file.string() + suffix);
      ASSERT_TRUE(fs::exists(p)) << p;
      EXPECT_EQ(mode_of(p), 0600u) << p;
    }
    EXPECT_EQ(mode_of(dir.path() / "progress.db.lock"), 0600u);
  }
  ::chmod((dir.path() / "progress.db").c_str(), 0644);
  // The returned store is dropped at once; opening alone must narrow the 0644 set above back to
  // 0600.
  open_ok(dir.path());
  EXPECT_EQ(mode_of(dir.path() / "progress.db"), 0600u);
  ::umask(old_mask);
}

TEST(OpenStore, TheFileIsOursInWriteAheadMode) {
  TempDir dir;
  open_ok(dir.path());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / "progress.db").c_str(), &db), SQLITE_OK);
  // Gives the first column of the first row, or an empty string if the query fails or has no row.
  // The text is copied before the finalize, which ends the life of SQLite's pointer.
  auto text_of = [db](const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
      out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    return out;
  };
  EXPECT_EQ(text_of("PRAGMA application_id"), std::to_string(kStoreApplicationId));
  EXPECT_EQ(text_of("PRAGMA user_version"), "1");
  // Write-ahead mode is recorded in the file itself, so this separate connection sees it too.
  EXPECT_EQ(text_of("PRAGMA journal_mode"), "wal");
  // SQLite keeps the text of the CREATE TABLE statement, so this compares wording and spacing as
  // well as columns.
  EXPECT_EQ(text_of("SELECT sql FROM sqlite_schema WHERE name = 'ints'"), kStoreCreateTable);
  sqlite3_close(db);
}

}  // namespace
}  // namespace engine::store_test
