#pragma once
// The chart of the table "PetFoodChart".
#include "data/ChartDataObject.h"
#include "data/defs/PetTraitDefs.h"

class PetFoodChartData : public ChartDataObject<PetFoodDef, PetFoodChartData> {
  KVRT_TYPE(PetFoodChartData, ChartDataObject<>, "PetFoodChartData")
};
