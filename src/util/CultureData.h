#pragma once
// The number and date data of a culture as the game runtime ships it, for the cultures of the
// game's languages (English "en-US", French "fr-FR", German "de-DE", Spanish "es-ES",
// Portuguese "pt-BR", Russian "ru-RU") and "es-MX", which the pet certificate uses. The table is generated from the runtime's own data; it
// never reads the C library's locale or the LC_* variables.
#include <array>
#include <string>
#include <vector>

#include "engine/SystemLanguage.h"

struct CultureData {
  struct Numbers {
    std::string decimalSeparator, groupSeparator;
    std::vector<int> groupSizes;
    int negativePattern = 1;  // 0 "(n)", 1 "-n", 2 "- n", 3 "n-", 4 "n -"
    std::string negativeSign, positiveSign, percentSymbol, perMilleSymbol;
    std::string percentDecimalSeparator, percentGroupSeparator;
    std::vector<int> percentGroupSizes;
    int percentPositivePattern = 0;  // 0 "n %", 1 "n%", 2 "%n", 3 "% n"
    int percentNegativePattern = 0;  // 0 "-n %", 1 "-n%", 2 "-%n", ... 11 "n- %"
    std::string nan, positiveInfinity, negativeInfinity;
  };
  struct Dates {
    std::array<std::string, 12> monthNames, abbreviatedMonthNames, monthGenitiveNames, abbreviatedMonthGenitiveNames;
    std::array<std::string, 7> dayNames, abbreviatedDayNames;  // Sunday first
    std::string amDesignator, pmDesignator, dateSeparator, timeSeparator;
    std::string shortDatePattern, longDatePattern, shortTimePattern, longTimePattern;
    std::string fullDateTimePattern, monthDayPattern, yearMonthPattern;
  };
  std::string name;
  Numbers numbers;
  Dates dates;

  // The culture of a game language; none for a language the game has no culture for.
  static const CultureData* ForLanguage(Engine::SystemLanguage language);
  // The culture of that name ("fr-FR"); none for any other name.
  static const CultureData* ForName(std::string_view name);
  static const CultureData& English();
};
