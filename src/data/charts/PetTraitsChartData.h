#pragma once
// The chart of the table "PetTraitsChart".
#include "data/ChartDataObject.h"
#include "data/defs/PetTraitDefs.h"

class PetTraitsChartData : public ChartDataObject<PetTraitsDef, PetTraitsChartData> {
  KVRT_TYPE(PetTraitsChartData, ChartDataObject<>, "PetTraitsChartData")
};
