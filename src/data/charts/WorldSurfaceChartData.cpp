/*
 * Builds the surface map lazily, once per chart instance, and stamps each build with a new serial.
 */
#include "data/charts/WorldSurfaceChartData.h"

#include "util/TextUtf16.h"

const WorldSurfaceChartData::SurfaceMap& WorldSurfaceChartData::SurfaceDict() {
  static const SurfaceMap kNone;
  WorldSurfaceChartData* chart = instance();
  if (!chart) return kNone;
  if (!chart->surfaceDict_) {
    // Shared by all chart instances, so serials do not repeat; the first is 1, which leaves 0 for
    // no chart.
    static uint64_t lastSerial = 0;
    SurfaceMap& map = chart->surfaceDict_.emplace();
    for (const auto& surface : chart->defList()) map[TextUtf16::ToLowerInvariant(surface->defName)] = surface;
    chart->surfaceDictSerial_ = ++lastSerial;
  }
  return *chart->surfaceDict_;
}

uint64_t WorldSurfaceChartData::SurfaceDictSerial() {
  WorldSurfaceChartData* chart = instance();
  if (!chart) return 0;
  // The serial is assigned only while the map is built.
  if (!chart->surfaceDict_) SurfaceDict();
  return chart->surfaceDictSerial_;
}
