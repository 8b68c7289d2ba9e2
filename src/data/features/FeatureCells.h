#pragma once
// Cell helpers the feature defs share: the empty list for an absent list column, and the remove
// date that includes its named day.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/defs/ListCells.h"
#include "util/DateTime.h"

namespace FeatureCells {

using ::ListOrEmpty;

// A loaded remove date above 0 moves one day later, so that the named day is still included.
inline int64_t RemoveDate(int64_t loaded) { return loaded > 0 ? loaded + TimeSpan::TicksPerDay : loaded; }

}  // namespace FeatureCells
