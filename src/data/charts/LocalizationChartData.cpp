/*
 * Turns text ids into the player's language and fills in their placeholders. Format goes through
 * GetString and Get to the stored text and then through FormatStoredText, so a missing id and a
 * malformed text are each logged and still yield something to show. The language comes from the
 * settings manager, with English standing in until one exists.
 */
#include "data/charts/LocalizationChartData.h"

#include <array>
#include <utility>

#include "core/CoreGlobalSettingsManager.h"
#include "core/logging/Dbg.h"
#include "data/charts/SystemLocalizationChartData.h"
#include "util/InvariantNumber.h"

namespace {

using Engine::SystemLanguage;
// The one table behind both conversions and HasLanguage, so a new row extends all three together.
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

bool LocalizationChartData::HasLanguage(SystemLanguage inLanguage) {
  for (const auto& entry : kCodes)
    if (entry.first == inLanguage) return true;
  return false;
}

std::string LocalizationChartData::GetString(std::string_view inDefID) { return Get(inDefID, "-1"); }

std::string LocalizationChartData::Get(std::string_view inDefID, std::string_view inDefault) {
  // Both look-ups stay silent because a miss in the first chart is normal for a system text; only
  // a miss in both is logged.
  std::shared_ptr<LocalizationDef> def = GetDefWithDefID(inDefID, false);
  if (!def) def = SystemLocalizationChartData::GetDefWithDefID(inDefID, false);
  if (!def) {
    Dbg::LogError("Unable to find Localization defID: " + std::string(inDefID));
    return std::string(inDefault);
  }
  return def->GetLocalizedStringWithLanguage(GetCurrentSystemLanguage());
}

std::string LocalizationChartData::Format(std::string_view inDefID, const std::vector<FormatArg>& parameters) {
  return FormatStoredText(inDefID, GetString(inDefID), parameters);
}

std::string LocalizationChartData::FormatStoredText(std::string_view inDefID, const std::string& text,
                                                    const std::vector<FormatArg>& parameters) {
  // Only format errors are caught. A text that wants two arguments but gets one is shown with its
  // placeholders still in it.
  try {
    return CompositeFormat::Format(text, parameters);
  } catch (const Invariant::FormatError& e) {
    Dbg::LogError("Unable to format the text of " + std::string(inDefID) + " (" + e.what() + "): " + text);
    return text;
  }
}
