#pragma once
// The chart of the table "PetTraitChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class PetTraitChartData : public ChartDataObject<BaseDef, PetTraitChartData> {
  KVRT_TYPE(PetTraitChartData, ChartDataObject<>, "PetTraitChartData")
};
