#pragma once
// The chart of the table "HotSpotLocationChart". Its Init routine, run after each load, resolves
// every location's groups (ids without a def left out, each def once).
#include "data/ChartDataObject.h"
#include "data/features/HotSpotDefs.h"

class HotSpotLocationChartData : public ChartDataObject<HotSpotLocationDef, HotSpotLocationChartData> {
  KVRT_TYPE(HotSpotLocationChartData, ChartDataObject<>, "HotSpotLocationChartData")

 public:
  bool HasInit() const override { return true; }
  Engine::Routine Init() override;
  // The work of Init, in one step.
  static void ResolveLocations();
};
