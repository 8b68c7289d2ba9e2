#pragma once
// The chart of the table "LocalizationChart": the game's texts in the player's language, one
// database per language ("charts_localized_" + code). A look-up falls back to the system chart
// of the shared database; an id in neither logs "Unable to find Localization defID: " + id.
// Format fills a text's composite placeholders; a text that does not fit its arguments is
// logged and answered unformatted.
#include <string>
#include <string_view>
#include <vector>

#include "engine/SystemLanguage.h"

#include "data/ChartDataObject.h"
#include "data/defs/LocalizationDef.h"
#include "util/CompositeFormat.h"

class LocalizationChartData : public ChartDataObject<LocalizationDef, LocalizationChartData> {
  KVRT_TYPE(LocalizationChartData, ChartDataObject<>, "LocalizationChartData")

 public:
  std::string DatabaseName() const override { return "charts_localized"; }
  bool Localized() const override { return true; }

  // Get with the default "-1".
  static std::string GetString(std::string_view inDefID);
  // The localised chart, then the system chart (both without errors), else inDefault logged.
  static std::string Get(std::string_view inDefID, std::string_view inDefault = "-1");
  static std::string Format(std::string_view inDefID, const std::vector<FormatArg>& parameters);
  // The composite formatting of a stored text; a format error logs and answers the text.
  static std::string FormatStoredText(std::string_view inDefID, const std::string& text,
                                      const std::vector<FormatArg>& parameters);
  // Whether a language has a code here (the settings manager's check for localised texts).
  static bool HasLanguage(Engine::SystemLanguage inLanguage);

  // The code of a language ("en", "fr", "de", "es", "pt", "ru"); "en" for any other.
  static std::string GetLanguageAbbreviation(Engine::SystemLanguage inLanguage);
  // The settings manager's language; English without a settings manager.
  static Engine::SystemLanguage GetCurrentSystemLanguage();
  static std::string GetCurrentLanguageAbbreviation();
  // The language of a code; English for any other text.
  static Engine::SystemLanguage GetSystemLanguageByAbbreviation(const std::string& abbreviation);
};
