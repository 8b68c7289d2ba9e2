#pragma once
// The chart of the table "URLChart": addresses per server tier.
#include <string>
#include <string_view>

#include "data/ChartDataObject.h"
#include "data/defs/URLDef.h"

class URLChartData : public ChartDataObject<URLDef, URLChartData> {
  KVRT_TYPE(URLChartData, ChartDataObject<>, "URLChartData")

 public:
  // STAGE: the stage address, PROD: the production one, any other tier the development one;
  // the empty text without a def.
  static std::string GetUrlForCurrTierWithDefID(std::string_view inDefID);
};
