#pragma once
// The chart of the table "WorldSurfaceChart". SurfaceDict maps each surface's lower-cased def
// name to it, built from the full def list on first read and kept for the chart's life (of two
// names that differ only in case, the later row wins).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "data/ChartDataObject.h"
#include "data/features/WorldSurfaceDef.h"

class WorldSurfaceChartData : public ChartDataObject<WorldSurfaceDef, WorldSurfaceChartData> {
  KVRT_TYPE(WorldSurfaceChartData, ChartDataObject<>, "WorldSurfaceChartData")

 public:
  using SurfaceMap = std::map<std::string, std::shared_ptr<WorldSurfaceDef>, std::less<>>;
  // Without a live chart: an empty map.
  static const SurfaceMap& SurfaceDict();
  // Names the map SurfaceDict answers: another chart's map has another serial (0 without a live
  // chart), so a surface found in it may be kept while the serial holds.
  static uint64_t SurfaceDictSerial();

 private:
  std::optional<SurfaceMap> surfaceDict_;
  uint64_t surfaceDictSerial_ = 0;
};
