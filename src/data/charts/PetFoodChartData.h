#pragma once
// The chart of the table "PetFoodChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class PetFoodChartData : public ChartDataObject<BaseDef, PetFoodChartData> {
  KVRT_TYPE(PetFoodChartData, ChartDataObject<>, "PetFoodChartData")
};
