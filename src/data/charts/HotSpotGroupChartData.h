#pragma once
// The chart of the table "HotSpotGroupChart". Its Init routine, run after each load, resolves
// every group's den items (ids without a def left out, each def once).
#include "data/ChartDataObject.h"
#include "data/features/HotSpotDefs.h"

class HotSpotGroupChartData : public ChartDataObject<HotSpotGroupDef, HotSpotGroupChartData> {
  KVRT_TYPE(HotSpotGroupChartData, ChartDataObject<>, "HotSpotGroupChartData")

 public:
  bool HasInit() const override { return true; }
  Engine::Routine Init() override;
  // The work of Init, in one step.
  static void ResolveGroups();
};
