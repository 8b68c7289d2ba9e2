#pragma once
// The fuzz targets built into fuzz_replay, by name (the generated FuzzTargets.cpp).
#include <cstddef>
#include <cstdint>

struct FuzzTarget {
  const char* name;
  int (*run)(const uint8_t* data, size_t size);
};

extern const FuzzTarget kFuzzTargets[];
extern const size_t kFuzzTargetCount;
