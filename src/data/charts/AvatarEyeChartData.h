#pragma once
// The chart of the table "AvatarEyeChart", with the customiser's eye lists (built on first use,
// kept for the chart object's life): "20009" animals, "30249" pets, "71678" the dinosaur line.
#include <memory>
#include <optional>
#include <vector>

#include "data/ChartDataObject.h"
#include "data/defs/AvatarLookDefs.h"

class AvatarEyeChartData : public ChartDataObject<AvatarEyeDef, AvatarEyeChartData> {
  KVRT_TYPE(AvatarEyeChartData, ChartDataObject<>, "AvatarEyeChartData")

 public:
  using List = std::vector<std::shared_ptr<AvatarEyeDef>>;
  AvatarEyeChartData() = default;
  AvatarEyeChartData(const AvatarEyeChartData& other) : ChartDataObject(other) {}

  const List& AvatarUserEyeList();
  const List& PetUserEyeList();
  const List& DinoUserEyeList();

 private:
  std::optional<List> avatar_, pet_, dino_;
};
