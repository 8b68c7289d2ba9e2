#pragma once
// The chart of the table "MemberBenefitChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class MemberBenefitChartData : public ChartDataObject<BaseDef, MemberBenefitChartData> {
  KVRT_TYPE(MemberBenefitChartData, ChartDataObject<>, "MemberBenefitChartData")
};
