#pragma once
// The chart of the table "AvatarAccessorySetChart". Its Init routine, run after each load, gives
// every set the ids of the avatar accessories that name it, in accessory-chart order.
#include "data/ChartDataObject.h"
#include "data/defs/AvatarAccessoryDef.h"

class AvatarAccessorySetChartData : public ChartDataObject<AvatarAccessorySetDef, AvatarAccessorySetChartData> {
  KVRT_TYPE(AvatarAccessorySetChartData, ChartDataObject<>, "AvatarAccessorySetChartData")

 public:
  bool HasInit() const override { return true; }
  Engine::Routine Init() override;
  // The work of Init, in one step.
  static void FillSetMembers();
};
