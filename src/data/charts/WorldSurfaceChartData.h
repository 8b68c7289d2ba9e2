#pragma once
// The chart of the table "WorldSurfaceChart". SurfaceDict maps each surface's lower-cased def
// name to it, built from the full def list on first read and kept for the chart's life (of two
// names that differ only in case, the later row wins).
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

 private:
  std::optional<SurfaceMap> surfaceDict_;
};
