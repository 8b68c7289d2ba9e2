#pragma once
// The chart of the table "MemberBenefitChart".
#include "data/ChartDataObject.h"
#include "data/catalogue/OfferDefs.h"

class MemberBenefitChartData : public ChartDataObject<MemberBenefitDef, MemberBenefitChartData> {
  KVRT_TYPE(MemberBenefitChartData, ChartDataObject<>, "MemberBenefitChartData")
};
