#pragma once
// The chart of the table "AvatarActorChart": actor templates named by their bundle ids.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/AvatarDef.h"

class AvatarActorChartData : public ChartDataObject<AvatarActorDef, AvatarActorChartData> {
  KVRT_TYPE(AvatarActorChartData, ChartDataObject<>, "AvatarActorChartData")

 public:
  std::string BundleRoot() const override { return "ActorPrefabs/"; }
};
