#pragma once
// The chart of the table "BadgeChart".
#include "data/ChartDataObject.h"
#include "data/catalogue/OfferDefs.h"

class BadgeChartData : public ChartDataObject<BadgeDef, BadgeChartData> {
  KVRT_TYPE(BadgeChartData, ChartDataObject<>, "BadgeChartData")
};
