/*
 * Hands chart look-ups to the settings manager, the shared utilities and the date helpers as
 * callbacks. The lambdas capture nothing, so the chart is consulted when a hook is called, not
 * when it is installed.
 */
#include "data/ChartEnvironment.h"

#include "core/CoreGlobalSettingsManager.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/URLChartData.h"
#include "data/defs/URLDef.h"
#include "util/core/CoreSharedUtils.h"
#include "util/core/DateUtils.h"

void InstallChartEnvironment() {
  CoreGlobalSettingsManager::SetLocalizedTextsCheck(&LocalizationChartData::HasLanguage);
  auto& shared = CoreSharedUtils::Env();
  shared.localizedString = [](const std::string& id) { return LocalizationChartData::GetString(id); };
  shared.urlDefProd = [](const std::string& id) {
    // The def may be null for an unknown id, which callers see as an empty address.
    auto def = URLChartData::GetDefWithDefID(id, true);
    return def ? def->prod : std::string();
  };
  auto& dates = DateUtils::Env();
  dates.getString = [](const std::string& id) { return LocalizationChartData::GetString(id); };
  dates.format = [](const std::string& id, const std::string& argument0) {
    return LocalizationChartData::Format(id, {argument0});
  };
  dates.getFloatWithDefID = [](const std::string& id, float fallback) {
    return GlobalChartData::GetFloatWithDefID(id, fallback);
  };
}
