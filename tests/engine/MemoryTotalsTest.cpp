// The heap totals: a large block shows in the allocated and reserved figures while it lives,
// and a test's own query replaces the allocator's.
#include "engine/MemoryTotals.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// Fills allocatedBytes with 42 and reservedBytes with 4200, two different values, so swapped
// fields would show.
Engine::MemorySample FixedTotals() { return {42, 4200}; }

TEST(MemoryTotalsTest, ALiveBlockCountsAsAllocatedAndReserved) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator keeps no such statistics";
#endif
  // 8u << 20 is 8,388,608 bytes, large enough to stand out from small allocations made in between.
  constexpr size_t kBlock = 8u << 20;
  const Engine::MemorySample before = Engine::MemoryTotals::FromAllocator();
  auto* block = static_cast<char*>(std::malloc(kBlock));
  ASSERT_NE(block, nullptr);
  // Writes the whole block, so its memory is really in use when the second sample is taken.
  std::memset(block, 1, kBlock);
  const Engine::MemorySample during = Engine::MemoryTotals::FromAllocator();
  std::free(block);
  EXPECT_GE(during.allocatedBytes, before.allocatedBytes + kBlock);
  EXPECT_GE(during.reservedBytes, during.allocatedBytes);
  // After the free, the figure must have dropped by at least the block's size.
  EXPECT_LE(Engine::MemoryTotals::FromAllocator().allocatedBytes + kBlock, during.allocatedBytes);
}

TEST(MemoryTotalsTest, AQueryPutInReplacesTheAllocatorsFiguresUntilRemoved) {
  Engine::MemoryTotals::SetQueryForTesting(&FixedTotals);
  EXPECT_EQ(Engine::MemoryTotals::Read().allocatedBytes, 42u);
  EXPECT_EQ(Engine::MemoryTotals::Read().reservedBytes, 4200u);
  // Removing the query matters beyond this test: it is static state that later tests in the
  // process would still read.
  Engine::MemoryTotals::SetQueryForTesting(nullptr);
  EXPECT_NE(Engine::MemoryTotals::Read().reservedBytes, 4200u);
}

}  // namespace
