#pragma once
// The chart of the table "AvatarAccessorySortChart": wardrobe sort categories.
#include <memory>

#include "data/ChartDataObject.h"
#include "data/defs/AvatarAccessoryDef.h"

class AvatarAccessorySortChartData : public ChartDataObject<AvatarAccessorySortDef, AvatarAccessorySortChartData> {
  KVRT_TYPE(AvatarAccessorySortChartData, ChartDataObject<>, "AvatarAccessorySortChartData")

 public:
  // The first sort def of the full list with that attach point; none otherwise.
  static std::shared_ptr<AvatarAccessorySortDef> GetDefWithAttachPoint(ActorMeshAccessoryAttachPoint attachPoint);
};
