#pragma once
// Counts heap allocations of the whole program (the global allocation functions are replaced),
// so a benchmark can report whether the measured path allocates.
#include <cstdint>

namespace BenchSupport {
int64_t AllocationCount();
}  // namespace BenchSupport
