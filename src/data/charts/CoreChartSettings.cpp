/*
 * Forwards the settings calls of CoreChartSettings to the global and list charts, passing ids and
 * fallbacks through unchanged.
 */
#include "core/CoreChartSettings.h"

#include "data/charts/GlobalChartData.h"
#include "data/charts/ListChartData.h"

float CoreChartSettings::GlobalFloat(std::string_view defId, float fallback) {
  return GlobalChartData::GetFloatWithDefID(defId, fallback);
}

bool CoreChartSettings::GlobalBool(std::string_view defId, bool fallback) {
  return GlobalChartData::GetBoolWithDefID(defId, fallback);
}

// Tests only that the list chart has an instance, not that a given list exists.
bool CoreChartSettings::ListChartLoaded() { return ListChartData::HasInstance(); }

std::optional<std::vector<std::string>> CoreChartSettings::StringList(std::string_view defId) {
  return ListChartData::GetStringListWithDefID(defId);
}
