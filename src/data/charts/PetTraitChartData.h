#pragma once
// The chart of the table "PetTraitChart".
#include "data/ChartDataObject.h"
#include "data/defs/PetTraitDefs.h"

class PetTraitChartData : public ChartDataObject<PetTraitDef, PetTraitChartData> {
  KVRT_TYPE(PetTraitChartData, ChartDataObject<>, "PetTraitChartData")
};
