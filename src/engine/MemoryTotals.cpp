/*
 * Answers each read from the installed query if there is one, else from glibc's mallinfo2 figures.
 */
#include "engine/MemoryTotals.h"

#include <malloc.h>

namespace Engine {

namespace {

MemoryTotals::Query gMemoryQuery = nullptr;

}  // namespace

MemorySample MemoryTotals::FromAllocator() {
  const struct mallinfo2 info = mallinfo2();
  // arena leaves out memory-mapped blocks, which hblkhd counts, so it is added to both totals.
  return {static_cast<uint64_t>(info.uordblks) + info.hblkhd, static_cast<uint64_t>(info.arena) + info.hblkhd};
}

MemorySample MemoryTotals::Read() { return gMemoryQuery ? gMemoryQuery() : FromAllocator(); }

void MemoryTotals::SetQueryForTesting(Query query) { gMemoryQuery = query; }

}  // namespace Engine
