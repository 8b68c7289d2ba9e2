#include "data/charts/WorldSurfaceChartData.h"

#include "util/TextUtf16.h"

const WorldSurfaceChartData::SurfaceMap& WorldSurfaceChartData::SurfaceDict() {
  static const SurfaceMap kNone;
  WorldSurfaceChartData* chart = instance();
  if (!chart) return kNone;
  if (!chart->surfaceDict_) {
    SurfaceMap& map = chart->surfaceDict_.emplace();
    for (const auto& surface : chart->defList()) map[TextUtf16::ToLowerInvariant(surface->defName)] = surface;
  }
  return *chart->surfaceDict_;
}
