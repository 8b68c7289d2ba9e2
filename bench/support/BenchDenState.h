#pragma once
// The "ds" reply of 500 placed den items in the local player's own den: split and parsed into
// its state list (the router's work for "ds"), against splitting the same line at '%' and
// reading each integer field with std::from_chars. Per den item. The own den reuses the
// player's records: the run fails if a state holds any other record.
#include <benchmark/benchmark.h>

namespace BenchSupport {

void DenStateParse(benchmark::State& state);
void BaselineDenStateSplitFromChars(benchmark::State& state);

}  // namespace BenchSupport
