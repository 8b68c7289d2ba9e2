#pragma once
// The chart of the table "AvatarActionChart", with the action list "39629" (built on first use,
// kept for the chart object's life).
#include <memory>
#include <optional>
#include <vector>

#include "data/ChartDataObject.h"
#include "data/defs/AvatarLookDefs.h"

class AvatarActionChartData : public ChartDataObject<AvatarActionDef, AvatarActionChartData> {
  KVRT_TYPE(AvatarActionChartData, ChartDataObject<>, "AvatarActionChartData")

 public:
  using List = std::vector<std::shared_ptr<AvatarActionDef>>;
  AvatarActionChartData() = default;
  AvatarActionChartData(const AvatarActionChartData& other) : ChartDataObject(other) {}

  const List& LionActionCodeList();

 private:
  std::optional<List> lionActionCodes_;
};
