/*
 * Looks up texts in the current system language, without using the localized chart's own defs.
 */
#include "data/charts/SystemLocalizationChartData.h"

#include "data/charts/LocalizationChartData.h"

std::string SystemLocalizationChartData::Get(std::string_view inDefID, std::string_view inDefault) {
  std::shared_ptr<LocalizationDef> def = GetDefWithDefID(inDefID, true);
  if (!def) def = GetDefWithDefName(inDefID, true);
  if (!def) return std::string(inDefault);
  return def->GetLocalizedStringWithLanguage(LocalizationChartData::GetCurrentSystemLanguage());
}

// An unknown id reaches the formatter with "-1" as its text, the fallback of GetString.
std::string SystemLocalizationChartData::Format(std::string_view inDefID, const std::vector<FormatArg>& parameters) {
  return LocalizationChartData::FormatStoredText(inDefID, GetString(inDefID), parameters);
}
