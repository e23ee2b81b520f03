// Files the store cannot use are moved aside, never deleted or overwritten,
// and the game goes on from an empty store; values it cannot read are left in
// place and read as unset.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/store/aside.hpp"
#include "tests/platform/engine/store/store_fixture.hpp"

namespace engine::store_test {
namespace {

// A store file as the game writes it, big enough to span several pages.
std::string real_store_bytes(const fs::path& scratch) {
  {
    // The block closes the store before the file is read, so the bytes come from a finished store
    // and not from one still being written.
    auto store = open_ok(scratch);
    for (int i = 0; i < 400; ++i) store->set_int("key-with-a-long-name-" + std::to_string(i), i);
    store->commit();
  }
  return read_file(scratch / "progress.db");
}

// Builds the whole store in a sibling directory and writes only its first `size` bytes to `file`.
// The size must be strictly smaller than the store, or nothing would be cut off; the 400 keys
// above have to keep it past the largest cut, 3 * 4096 + 777 = 13065 bytes. With 4096-byte pages,
// 50 ends inside SQLite's 100-byte header, 8192 ends exactly between pages, and 13065 ends inside
// the fourth page.
void truncated_to(const fs::path& file, std::size_t size) {
  const std::string bytes = real_store_bytes(file.parent_path() / "scratch");
  ASSERT_GT(bytes.size(), size);
  write_file(file, bytes.substr(0, size));
}

// Changes one byte in the last cell of the key index, so the index no longer
// matches the table: the file opens and reads, and only a full check finds it.
void damaged_index(const fs::path& file) {
  make_our_file(file, {"INSERT INTO ints VALUES ('a', 1), ('b', 2), ('c', 3)"});
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  // SQLite makes this index by itself for the TEXT primary key. Its root page is looked up because
  // the page number depends on how the file was laid out.
  sqlite3_prepare_v2(db,
                     "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_schema "
                     "WHERE name = 'sqlite_autoindex_ints_1'",
                     -1, &stmt, nullptr);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  const int64_t page = sqlite3_column_int64(stmt, 0);
  const int64_t page_size = sqlite3_column_int64(stmt, 1);
  // The statement has to be finalized first, since sqlite3_close refuses to close a connection
  // that still has one. The file is then edited with no connection open on it.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  std::string bytes = read_file(file);
  // Pages are numbered from 1, so page N ends at byte N * page_size - 1; page 3 of 4096 bytes ends
  // at 12287. Flipping one bit there leaves the file size and the header as they were.
  bytes[static_cast<std::size_t>(page * page_size - 1)] ^= 0x01;
  write_file(file, bytes);
}

struct BadFile {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // differ between cases.
  const char* name;
  // Gets the path the store will open and must leave the bad file there, with any journal beside
  // it.
  std::function<void(const fs::path& file)> make;
  const char* expect;  // in the one notice
  // Set when `make` also writes a journal, which must then turn up beside the moved file with the
  // same bytes.
  bool with_wal = false;
};

const std::vector<BadFile>& bad_files() {
  static const std::vector<BadFile> cases = {
      {"garbage", [](const fs::path& f) { write_file(f, std::string(4096, 'x') + "junk"); },
       "is not an SQLite database"},
      {"noise_after_signature",
       [](const fs::path& f) {
         // The length is given because the signature ends in a zero byte, at which a plain C
         // string would stop. 16 + 4080 bytes fill one 4096-byte page.
         write_file(f, std::string("SQLite format 3\0", 16) + std::string(4080, 'x'));
       },
       "is not an SQLite database"},
      {"garbage_with_journal",
       [](const fs::path& f) {
         write_file(f, "not a database, just text\n");
         write_file(fs::path(f.string() + "-wal"), "journal bytes");
       },
       "is not an SQLite database", true},
      {"other_programs_db",
       [](const fs::path& f) {
         // A sound SQLite database that never sets an application id, so nothing marks it as the
         // game's.
         run_sql(f, {"CREATE TABLE t(x)", "INSERT INTO t VALUES (1)"});
       },
       "belongs to another program"},
      {"our_table_other_id",
       [](const fs::path& f) {
         // The table has the right shape, yet the id alone must rule the file out. 42 appears in
         // hexadecimal, as 0x2a, in the notice.
         run_sql(f, {"CREATE TABLE ints(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
                     "STRICT",
                     "PRAGMA application_id = 42"});
       },
       "belongs to another program (application id 0x2a)"},
      {"newer_layout", [](const fs::path& f) { make_our_file(f, {"PRAGMA user_version = 2"}); },
       "unknown layout version (2)"},
      {"no_table",
       [](const fs::path& f) {
         // Id and version are set as the store expects, so the missing ints table is what gets
         // reported.
         run_sql(f, {"PRAGMA application_id = 1397247572", "PRAGMA user_version = 1",
                     "CREATE TABLE other(x)"});
       },
       "has no table"},
      {"not_strict",
       [](const fs::path& f) {
         // Names and types are right, but without STRICT SQLite would let text into the integer
         // column.
         run_sql(f, {"CREATE TABLE ints(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
                     "PRAGMA application_id = 1397247572", "PRAGMA user_version = 1"});
       },
       "wrong shape"},
      {"text_values",
       [](const fs::path& f) {
         run_sql(f, {"CREATE TABLE ints(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) STRICT",
                     "PRAGMA application_id = 1397247572", "PRAGMA user_version = 1"});
       },
       "wrong shape"},
      {"extra_column",
       [](const fs::path& f) {
         run_sql(f, {"CREATE TABLE ints(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL, "
                     "note TEXT) STRICT",
                     "PRAGMA application_id = 1397247572", "PRAGMA user_version = 1"});
       },
       "wrong shape"},
      {"truncated_header", [](const fs::path& f) { truncated_to(f, 50); }, "is truncated"},
      {"truncated_at_page", [](const fs::path& f) { truncated_to(f, 2 * 4096); }, "is truncated"},
      {"truncated_mid_page", [](const fs::path& f) { truncated_to(f, 3 * 4096 + 777); },
       "is truncated"},
      {"damaged_index", damaged_index, "fails its integrity check"},
  };
  return cases;
}

class BadFileTest : public ::testing::TestWithParam<BadFile> {
 protected:
  TempDir dir;
};

// Runs once for each bad file: keeps its bytes, opens the store, then checks the notice, the moved
// file and the fresh store in turn.
TEST_P(BadFileTest, IsMovedAsideWholeAndTheGameStartsFromDefaults) {
  const fs::path file = dir.path() / "progress.db";
  const fs::path wal(file.string() + "-wal");
  GetParam().make(file);
  // Read before the open, because the open moves the file away.
  const std::string original = read_file(file);
  const std::string original_wal = read_file(wal);
  // The fixed clock makes the stamp, and so the whole name, known in advance.
  const fs::path aside = dir.path() / (std::string("progress.db.bad-") + kFixedStamp);

  CapturedLog log;
  StoreOpenResult r = SqliteStore::open(dir.path(), fixed_clock());
  ASSERT_TRUE(r.store) << r.error;
  EXPECT_EQ(r.exit_status, 0);
  ASSERT_EQ(r.notices.size(), 1u);
  EXPECT_NE(r.notices[0].find(GetParam().expect), std::string::npos) << r.notices[0];
  EXPECT_NE(r.notices[0].find(aside.string()), std::string::npos) << r.notices[0];
  EXPECT_EQ(log.count_containing(r.notices[0]), 1u);

  EXPECT_EQ(read_file(aside), original);
  if (GetParam().with_wal) {
    EXPECT_EQ(read_file(fs::path(aside.string() + "-wal")), original_wal);
  }

  // The truncated files come from a store that held 7 under this key, and the damaged index file
  // held 1 under "a". Getting -1 for both shows that nothing was carried over.
  EXPECT_EQ(r.store->get_int("key-with-a-long-name-7", -1), -1);
  EXPECT_EQ(r.store->get_int("a", -1), -1);
  r.store->set_int("Coins", 50);
  // The first store must be gone before the next open, which would otherwise be refused as in use.
  // There was no commit, so this also checks that closing saves the pending write.
  r.store.reset();
  auto again = open_ok(dir.path());
  EXPECT_EQ(again->get_int("Coins", 0), 50);
  EXPECT_EQ(read_file(aside), original);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadFileTest, ::testing::ValuesIn(bad_files()),
                         [](const auto& info) { return std::string(info.param.name); });

// The plain name is taken by a main file. "-1" is free as a main file, but its journal name is
// taken, so the whole set must go to "-2".
TEST(MoveAside, NeverReusesANameThatIsTakenInAnyOfItsParts) {
  TempDir dir;
  const fs::path file = dir.path() / "progress.db";
  const std::string base = file.string() + ".bad-" + kFixedStamp;
  const fs::path taken_main(base);
  const fs::path taken_wal(base + "-1-wal");
  write_file(taken_main, "earlier file");
  write_file(taken_wal, "earlier journal");
  write_file(file, "garbage, not a database");
  write_file(fs::path(file.string() + "-shm"), "shared memory");

  StoreOpenResult r = SqliteStore::open(dir.path(), fixed_clock());
  ASSERT_TRUE(r.store) << r.error;
  EXPECT_EQ(read_file(base + "-2"), "garbage, not a database");
  EXPECT_EQ(read_file(base + "-2-shm"), "shared memory");
  EXPECT_EQ(read_file(taken_main), "earlier file");
  EXPECT_EQ(read_file(taken_wal), "earlier journal");
  // A database put here would sit beside the earlier "-1-wal", and SQLite would take that for its
  // journal.
  EXPECT_FALSE(fs::exists(base + "-1"));
}

TEST(MoveAside, NamesCarryTheUtcTime) {
  EXPECT_EQ(utc_stamp(fixed_time()), kFixedStamp);
  EXPECT_EQ(utc_stamp(std::chrono::system_clock::from_time_t(0)), "19700101T000000Z");
}

// SQLite deletes a journal that sits next to an empty file, and would replay
// one into a new file it does not belong to: both are moved aside first.
TEST(MoveAside, JournalFilesNextToAMissingOrEmptyDatabaseAreMovedAside) {
  for (const bool empty_main : {false, true}) {
    TempDir dir;
    const fs::path file = dir.path() / "progress.db";
    const std::string aside = file.string() + ".bad-" + kFixedStamp;
    if (empty_main) write_file(file, "");
    write_file(fs::path(file.string() + "-wal"), "left over");
    StoreOpenResult r = SqliteStore::open(dir.path(), fixed_clock());
    ASSERT_TRUE(r.store) << r.error;
    ASSERT_EQ(r.notices.size(), 1u);
    EXPECT_NE(r.notices[0].find("journal files"), std::string::npos) << r.notices[0];
    EXPECT_EQ(read_file(aside + "-wal"), "left over") << "empty main file: " << empty_main;
    // An empty main file goes along with its journal; where there was none, none may appear under
    // the new name.
    EXPECT_EQ(fs::exists(aside), empty_main);
  }
}

// With no journal beside it, an empty file holds nothing worth keeping and is used in place.
TEST(EmptyFile, IsTakenAsANewStore) {
  TempDir dir;
  write_file(dir.path() / "progress.db", "");
  auto store = open_ok(dir.path());
  store->set_int("Level", 1);
  store->commit();
  EXPECT_EQ(stored_value(dir.path() / "progress.db", "Level"), 1);
}

struct StoredValue {
  const char* key;
  // 64 bits wide, so that rows can hold values the store's own 32-bit writes could not make.
  int64_t value;
  bool readable;
};

// Values outside 32 bits read as unset, are reported once each, and stay in
// the file; values inside, up to the very limits, read normally.
TEST(BadValues, ReadAsUnsetAreReportedOnceAndAreKept) {
  // The limits are tested from both sides: 2147483647 reads but 2147483648 does not, and
  // -2147483648 reads but -2147483649 does not.
  const std::vector<StoredValue> rows = {
      {"max", std::numeric_limits<int32_t>::max(), true},
      {"min", std::numeric_limits<int32_t>::min(), true},
      {"above", int64_t{1} << 31, false},
      {"below", -(int64_t{1} << 31) - 1, false},
      {"huge", int64_t{1} << 40, false},
  };
  TempDir dir;
  const fs::path file = dir.path() / "progress.db";
  make_our_file(file, {});
  for (const StoredValue& row : rows) insert_value(file, row.key, row.value);

  CapturedLog log;
  StoreOpenResult r = SqliteStore::open(dir.path());
  ASSERT_TRUE(r.store) << r.error;
  std::size_t unreadable = 0;
  for (const StoredValue& row : rows) {
    // With its quotes a key matches only as a quoted name, not as part of another word in the
    // message.
    const std::string quoted = std::string("\"") + row.key + "\"";
    std::size_t mentions = 0;
    for (const std::string& n : r.notices) mentions += n.find(quoted) != std::string::npos;
    EXPECT_EQ(mentions, row.readable ? 0u : 1u) << row.key;
    EXPECT_EQ(log.count_containing(quoted), row.readable ? 0u : 1u) << row.key;
    if (row.readable) {
      EXPECT_EQ(r.store->get_int(row.key, 0), row.value) << row.key;
    } else {
      ++unreadable;
      // The default is 17 because a value cut to 32 bits would show up: 2^40 would come out as 0.
      EXPECT_EQ(r.store->get_int(row.key, 17), 17) << row.key;
    }
  }
  // One notice for each of the three unreadable rows and none besides, so the file as a whole
  // raised no complaint.
  EXPECT_EQ(r.notices.size(), unreadable);
  r.store.reset();
  for (const StoredValue& row : rows) EXPECT_EQ(stored_value(file, row.key), row.value) << row.key;
  EXPECT_TRUE(fs::exists(file));
}

}  // namespace
}  // namespace engine::store_test
