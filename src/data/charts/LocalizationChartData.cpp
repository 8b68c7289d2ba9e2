#include "data/charts/LocalizationChartData.h"

#include <array>
#include <utility>

#include "core/CoreGlobalSettingsManager.h"

namespace {

using Engine::SystemLanguage;
constexpr std::array<std::pair<SystemLanguage, const char*>, 6> kCodes{{
    {SystemLanguage::English, "en"},
    {SystemLanguage::French, "fr"},
    {SystemLanguage::German, "de"},
    {SystemLanguage::Spanish, "es"},
    {SystemLanguage::Portuguese, "pt"},
    {SystemLanguage::Russian, "ru"},
}};

}  // namespace

std::string LocalizationChartData::GetLanguageAbbreviation(SystemLanguage inLanguage) {
  for (const auto& [language, code] : kCodes)
    if (language == inLanguage) return code;
  return "en";
}

SystemLanguage LocalizationChartData::GetCurrentSystemLanguage() {
  return CoreGlobalSettingsManager::coreInstance() ? CoreGlobalSettingsManager::language() : SystemLanguage::English;
}

std::string LocalizationChartData::GetCurrentLanguageAbbreviation() {
  if (!CoreGlobalSettingsManager::coreInstance()) return "en";
  return GetLanguageAbbreviation(CoreGlobalSettingsManager::language());
}

SystemLanguage LocalizationChartData::GetSystemLanguageByAbbreviation(const std::string& abbreviation) {
  for (const auto& [language, code] : kCodes)
    if (abbreviation == code) return language;
  return SystemLanguage::English;
}
