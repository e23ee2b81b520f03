// The store on disk while it runs: what becomes durable when, what survives a
// restart, and what happens when a commit cannot be written.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/engine/store/store_fixture.hpp"

namespace engine::store_test {
namespace {

class SqliteStoreTest : public ::testing::Test {
 protected:
  fs::path file() const { return dir.path() / "progress.db"; }
  TempDir dir;
};

TEST_F(SqliteStoreTest, WritesReachTheFileAtCommitAndNotBefore) {
  auto store = open_ok(dir.path());
  store->set_int("Coins", 50);
  store->set_int("TotalKills", 1);
  EXPECT_EQ(stored_value(file(), "Coins"), std::nullopt);
  EXPECT_EQ(store->pending_writes(), 2u);

  store->commit();
  EXPECT_EQ(store->pending_writes(), 0u);
  EXPECT_EQ(stored_value(file(), "Coins"), 50);
  EXPECT_EQ(stored_value(file(), "TotalKills"), 1);

  store->set_int("Coins", 100);
  EXPECT_EQ(stored_value(file(), "Coins"), 50);
  store->commit();
  EXPECT_EQ(stored_value(file(), "Coins"), 100);
}

TEST_F(SqliteStoreTest, ValuesSurviveCloseAndReopen) {
  {
    auto store = open_ok(dir.path());
    store->set_int("Level", 4);
    store->set_int("Ammo2", -3);
    store->commit();
    store->set_int("Level", 5);
    store->commit();
    EXPECT_TRUE(store->close());
  }
  auto store = open_ok(dir.path());
  EXPECT_EQ(store->get_int("Level", 0), 5);
  EXPECT_EQ(store->get_int("Ammo2", 2), -3);
  EXPECT_EQ(store->get_int("Coins", 0), 0);
}

// Writes made after the last commit of a run must not be lost when the store
// goes away, whether it is closed or just destroyed.
TEST_F(SqliteStoreTest, PendingWritesAreSavedOnCloseAndOnDestruction) {
  {
    auto store = open_ok(dir.path());
    store->set_int("closed", 1);
    EXPECT_TRUE(store->close());
    EXPECT_EQ(stored_value(file(), "closed"), 1);
  }
  { open_ok(dir.path())->set_int("destroyed", 2); }
  auto store = open_ok(dir.path());
  EXPECT_EQ(store->get_int("closed", 0), 1);
  EXPECT_EQ(store->get_int("destroyed", 0), 2);
}

// The store skips writes of the value a key already holds; going back to the
// durable value after an uncommitted change must still be written.
TEST_F(SqliteStoreTest, ChangingAndRestoringAValueInOneFrameKeepsTheRestoredValue) {
  {
    auto store = open_ok(dir.path());
    store->set_int("Coins", 5);
    store->commit();
    store->set_int("Coins", 5);
    EXPECT_EQ(store->pending_writes(), 0u);
    store->set_int("Coins", 6);
    store->set_int("Coins", 5);
    store->commit();
  }
  EXPECT_EQ(stored_value(file(), "Coins"), 5);
}

TEST_F(SqliteStoreTest, KeysAreStoredAsTextWhateverTheyContain) {
  const std::vector<std::string> keys = {
      "weapon",
      "weapon0",
      "",
      "it's",
      "say \"hi\"",
      "x'); DROP TABLE ints; --",
      "?1",
      "k\xc3\xa4"
      "fer \xe2\x9c\x93",
      std::string("nul\0byte", 8),
      "nul",
      std::string(2000, 'k'),
  };
  {
    auto store = open_ok(dir.path());
    for (std::size_t i = 0; i < keys.size(); ++i) store->set_int(keys[i], static_cast<int>(i) + 10);
    store->commit();
  }
  auto store = open_ok(dir.path());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store->get_int(keys[i], -1), static_cast<int>(i) + 10) << "key #" << i;
  }
  EXPECT_EQ(stored_value(file(), "x'); DROP TABLE ints; --"), 15);
}

// Another program holding the write lock makes commits fail. The frame's
// writes stay queued and readable, the failure is logged once rather than
// every frame, and the next commit after the lock is gone saves them all.
TEST_F(SqliteStoreTest, AFailedCommitKeepsItsWritesForTheNextOne) {
  auto store = open_ok(dir.path());
  store->set_int("Level", 1);
  store->commit();

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  CapturedLog log;
  store->set_int("Level", 2);
  store->set_int("Coins", 50);
  store->commit();
  EXPECT_EQ(store->pending_writes(), 2u);
  EXPECT_EQ(store->get_int("Level", 0), 2);
  store->set_int("TotalKills", 1);
  store->commit();
  EXPECT_EQ(store->pending_writes(), 3u);
  EXPECT_EQ(log.count_containing("could not write"), 1u);

  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  store->commit();
  EXPECT_EQ(store->pending_writes(), 0u);
  EXPECT_EQ(log.count_containing("written again after 2 failed attempts"), 1u);
  EXPECT_EQ(stored_value(file(), "Level"), 2);
  EXPECT_EQ(stored_value(file(), "Coins"), 50);
  EXPECT_EQ(stored_value(file(), "TotalKills"), 1);
}

TEST_F(SqliteStoreTest, CloseReportsWritesItCouldNotSave) {
  auto store = open_ok(dir.path());
  store->set_int("Level", 1);
  store->commit();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  CapturedLog log;
  store->set_int("Level", 2);
  EXPECT_FALSE(store->close());
  EXPECT_EQ(log.count_containing("could not be saved before closing"), 1u);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(stored_value(file(), "Level"), 1);
}

}  // namespace
}  // namespace engine::store_test
