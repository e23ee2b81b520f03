// What every store promises its readers and writers, checked on both the
// in-memory store and the one on disk.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "platform/engine/store/int_store.hpp"
#include "tests/platform/engine/store/store_fixture.hpp"

namespace engine::store_test {
namespace {

// Both makers offer the same make(), so the tests below see only the IntStore interface and are
// run once for each maker.
struct MemoryMaker {
  std::unique_ptr<IntStore> make() { return std::make_unique<MemoryStore>(); }
};

struct DiskMaker {
  // Lives in the fixture through the maker, so the directory outlasts the store that a test body
  // holds.
  TempDir dir;
  std::unique_ptr<IntStore> make() { return open_ok(dir.path()); }
};

template <typename Maker>
class IntStoreContract : public ::testing::Test {
 protected:
  Maker maker;
};

using Makers = ::testing::Types<MemoryMaker, DiskMaker>;
TYPED_TEST_SUITE(IntStoreContract, Makers);

// Asking for one key with two defaults shows that a read does not store the default it was given.
TYPED_TEST(IntStoreContract, AbsentKeysReadAsTheCallersDefault) {
  // `this->` is needed because the fixture is a template, and its members are not found by plain
  // name.
  auto store = this->maker.make();
  EXPECT_EQ(store->get_int("Ammo3", 2), 2);
  EXPECT_EQ(store->get_int("Ammo3", -7), -7);
  EXPECT_EQ(store->get_int("Sound", 1), 1);
}

// The second write replaces one that is still pending, and the commit must keep the later value,
// 450.
TYPED_TEST(IntStoreContract, WritesAreVisibleAtOnceBeforeAnyCommit) {
  auto store = this->maker.make();
  store->set_int("Coins", 500);
  EXPECT_EQ(store->get_int("Coins", 0), 500);
  store->set_int("Coins", 450);
  EXPECT_EQ(store->get_int("Coins", 0), 450);
  store->commit();
  EXPECT_EQ(store->get_int("Coins", 0), 450);
}

TYPED_TEST(IntStoreContract, KeysThatShareAPrefixOrDifferInCaseAreDistinct) {
  auto store = this->maker.make();
  store->set_int("weapon", 3);
  store->set_int("weapon0", 1);
  store->set_int("Weapon", 9);
  store->commit();
  EXPECT_EQ(store->get_int("weapon", 0), 3);
  EXPECT_EQ(store->get_int("weapon0", 0), 1);
  EXPECT_EQ(store->get_int("Weapon", 0), 9);
  EXPECT_EQ(store->get_int("weapon1", -1), -1);
  // Written after the commit, so an overwrite of a stored key is also shown to leave its longer
  // neighbour alone.
  store->set_int("weapon", 0);
  EXPECT_EQ(store->get_int("weapon0", 0), 1);
}

TYPED_TEST(IntStoreContract, HoldsTheWholeThirtyTwoBitRange) {
  auto store = this->maker.make();
  store->set_int("lo", std::numeric_limits<int32_t>::min());
  store->set_int("hi", std::numeric_limits<int32_t>::max());
  store->set_int("zero", 0);
  store->commit();
  EXPECT_EQ(store->get_int("lo", 0), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store->get_int("hi", 0), std::numeric_limits<int32_t>::max());
  // The default of 5 tells a stored zero from an absent key.
  EXPECT_EQ(store->get_int("zero", 5), 0);
}

}  // namespace
}  // namespace engine::store_test
