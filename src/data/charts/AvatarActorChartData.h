#pragma once
// The chart of the table "AvatarActorChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BundledDef.h"

class AvatarActorChartData : public ChartDataObject<BundledDef, AvatarActorChartData> {
  KVRT_TYPE(AvatarActorChartData, ChartDataObject<>, "AvatarActorChartData")

 public:
  std::string BundleRoot() const override { return "ActorPrefabs/"; }
};
