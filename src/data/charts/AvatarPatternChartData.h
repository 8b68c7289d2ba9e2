#pragma once
// The chart of the table "AvatarPatternChart". AvatarUserPatternList: the override list of the
// animal the open avatar viewer shows (when the pet-shop customiser is closed), else that of the
// pet in the open pet-shop customiser, each built afresh; else list "20008", cached for the chart
// object's life.
#include <memory>
#include <optional>
#include <vector>

#include "data/ChartDataObject.h"
#include "data/defs/AvatarLookDefs.h"

class AvatarPatternChartData : public ChartDataObject<AvatarPatternDef, AvatarPatternChartData> {
  KVRT_TYPE(AvatarPatternChartData, ChartDataObject<>, "AvatarPatternChartData")

 public:
  using List = std::vector<std::shared_ptr<AvatarPatternDef>>;
  AvatarPatternChartData() = default;
  AvatarPatternChartData(const AvatarPatternChartData& other) : ChartDataObject(other) {}

  List AvatarUserPatternList();

 private:
  std::optional<List> general_;
};
