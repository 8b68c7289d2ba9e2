#pragma once
// The chart of the table "LocalizationChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "engine/SystemLanguage.h"

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class LocalizationChartData : public ChartDataObject<BaseDef, LocalizationChartData> {
  KVRT_TYPE(LocalizationChartData, ChartDataObject<>, "LocalizationChartData")

 public:
  std::string DatabaseName() const override { return "charts_localized"; }
  bool Localized() const override { return true; }

  // The code of a language ("en", "fr", "de", "es", "pt", "ru"); "en" for any other.
  static std::string GetLanguageAbbreviation(Engine::SystemLanguage inLanguage);
  // The settings manager's language; English without a settings manager.
  static Engine::SystemLanguage GetCurrentSystemLanguage();
  static std::string GetCurrentLanguageAbbreviation();
  // The language of a code; English for any other text.
  static Engine::SystemLanguage GetSystemLanguageByAbbreviation(const std::string& abbreviation);
};
