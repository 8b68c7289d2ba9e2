#pragma once
// One entry of the own den's change requests of the offline fake server ("ds", "dda"): the
// inventory id, "1" or "0" for in use and, in use, a fixed number of integer placement fields.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "util/InvariantNumber.h"

struct FakeDenChange {
  int32_t invId = 0;
  bool inUse = false;
  std::vector<std::string> placement;
};

// Reads the entry at `at` and moves past it; false for an entry cut short, an in-use flag other
// than "0" or "1", or a field that is no number.
inline bool ReadFakeDenChange(const std::vector<std::string>& params, size_t& at, size_t placementFields,
                              FakeDenChange& out) {
  if (at + 2 > params.size() || !Invariant::TryParseInt32(params[at], out.invId) ||
      (params[at + 1] != "0" && params[at + 1] != "1"))
    return false;
  out.inUse = params[at + 1] == "1";
  at += 2;
  if (!out.inUse) return true;
  const auto first = params.begin() + static_cast<std::ptrdiff_t>(at);
  if (at + placementFields > params.size() ||
      !std::all_of(first, first + static_cast<std::ptrdiff_t>(placementFields), [](const std::string& text) {
        int32_t value = 0;
        return Invariant::TryParseInt32(text, value);
      }))
    return false;
  out.placement.assign(first, first + static_cast<std::ptrdiff_t>(placementFields));
  at += placementFields;
  return true;
}
