#pragma once
// The chart entries the cores read, without the chart classes: defined with the charts
// (data/charts/CoreChartSettings.cpp).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CoreChartSettings {
  // A global setting by def id; the fallback when the entry is missing.
  static float GlobalFloat(std::string_view defId, float fallback);
  static bool GlobalBool(std::string_view defId, bool fallback);
  // Whether the list chart is loaded.
  static bool ListChartLoaded();
  // The strings of a list chart entry; none when the entry is missing.
  static std::optional<std::vector<std::string>> StringList(std::string_view defId);
};
