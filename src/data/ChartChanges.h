#pragma once
// The change version common to all charts: taken anew whenever any chart's defs, rows, database
// connection or live instance may answer otherwise (a chart made or destroyed, a reload, a row
// parsed or evicted, a def added, a connection opened or closed, the manager setting or clearing
// the live instances). Whatever is worked out from chart defs stays valid while it holds; the
// defs a chart handed out stay its own meanwhile.
#include <cstdint>

namespace ChartChanges {

uint64_t Version();
void Note();

}  // namespace ChartChanges
