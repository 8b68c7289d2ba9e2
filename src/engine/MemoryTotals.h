#pragma once
// The process's heap totals: bytes handed out to the program and bytes the allocator holds from
// the system (handed out or free). Read from the C library's allocator statistics; tests put
// their own query in. Threads: any (the replacement is set on the main thread before use).
#include <cstdint>

namespace Engine {

struct MemorySample {
  uint64_t allocatedBytes = 0;
  uint64_t reservedBytes = 0;
};

class MemoryTotals {
 public:
  using Query = MemorySample (*)();

  static MemorySample Read();
  // nullptr restores the allocator's statistics.
  static void SetQueryForTesting(Query query);
  // The allocator's own figures: in use (arena and mapped blocks) and held (arena and mapped).
  static MemorySample FromAllocator();
};

}  // namespace Engine
