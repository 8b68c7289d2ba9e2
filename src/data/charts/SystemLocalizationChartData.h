#pragma once
// The chart of the table "SystemLocalizationChart" in the shared database: the texts needed
// while the localised database is missing or broken (start-up and reset messages), and the
// fallback of every localised look-up.
#include <string>
#include <string_view>
#include <vector>

#include "data/ChartDataObject.h"
#include "data/defs/LocalizationDef.h"
#include "util/CompositeFormat.h"

class SystemLocalizationChartData : public ChartDataObject<LocalizationDef, SystemLocalizationChartData> {
  KVRT_TYPE(SystemLocalizationChartData, ChartDataObject<>, "SystemLocalizationChartData")

 public:
  // By id, then the same text as a def name (both with errors); inDefault when neither has one.
  static std::string Get(std::string_view inDefID, std::string_view inDefault = "-1");
  static std::string GetString(std::string_view inDefID) { return Get(inDefID, "-1"); }
  static std::string Format(std::string_view inDefID, const std::vector<FormatArg>& parameters);
};
