#pragma once
// The chart of the table "PetTraitsChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class PetTraitsChartData : public ChartDataObject<BaseDef, PetTraitsChartData> {
  KVRT_TYPE(PetTraitsChartData, ChartDataObject<>, "PetTraitsChartData")
};
