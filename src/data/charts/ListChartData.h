#pragma once
// The chart of the table "ListChart": named lists of def ids (with the chart they belong to)
// and of texts.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ChartDataObject.h"
#include "data/defs/ListDef.h"

class ListChartData : public ChartDataObject<ListDef, ListChartData> {
  KVRT_TYPE(ListChartData, ChartDataObject<>, "ListChartData")

 public:
  // The list's ids; none when the def does not exist.
  static std::optional<std::vector<std::string>> GetListWithDefID(std::string_view inDefID);
  // The list's texts; none when the def does not exist or has no "Strings".
  static std::optional<std::vector<std::string>> GetStringListWithDefID(std::string_view inDefID);
  // The look-up's def for each id in order; an id it has none for is left out and logged.
  static std::vector<std::shared_ptr<BaseDef>> GetGenericListWithDefID(
      const std::function<std::shared_ptr<BaseDef>(const std::string&)>& lookup, std::string_view inDefID);
  // The localised texts of the list's ids, in order.
  static std::vector<std::string> GetLocalizedStringsFromListWithDefID(std::string_view inDefID);
};
