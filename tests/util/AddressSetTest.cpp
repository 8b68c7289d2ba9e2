#include "util/AddressSet.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Insertions and erasures in an order that makes long probe runs and wraps around the table end,
// checked against an ordered set after every step.
TEST(AddressSetTest, FollowsAnOrderedSetThroughGrowthAndErasure) {
  std::vector<int> records(2000);
  AddressSet set;
  std::set<const void*> expected;
  auto check = [&] {
    ASSERT_EQ(set.size(), expected.size());
    for (const int& r : records) ASSERT_EQ(set.contains(&r), expected.count(&r) == 1) << (&r - records.data());
  };
  for (size_t i = 0; i < records.size(); i += 3) {
    EXPECT_TRUE(set.insert(&records[i]));
    expected.insert(&records[i]);
  }
  EXPECT_FALSE(set.insert(&records[0])) << "held already";
  check();
  for (size_t i = 0; i < records.size(); i += 2) {
    EXPECT_EQ(set.erase(&records[i]), expected.erase(&records[i]) == 1);
    if (i % 200 == 0) check();
  }
  check();
  for (size_t i = 1; i < records.size(); i += 2) {
    set.insert(&records[i]);
    expected.insert(&records[i]);
  }
  check();
  for (const int& r : records) {
    set.erase(&r);
    expected.erase(&r);
  }
  check();
  EXPECT_TRUE(set.empty());
  EXPECT_FALSE(set.contains(nullptr));
  EXPECT_FALSE(set.insert(nullptr));
}

}  // namespace
