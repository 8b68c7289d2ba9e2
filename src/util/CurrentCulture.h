#pragma once
// The number separators of the current culture, for the languages the game ships: English
// ("," groups, "." decimals), German, Spanish and Portuguese ("." and ","), French and Russian
// (a no-break space U+00A0 and ","). Any other language uses the English separators. The culture
// starts as English and is set by whoever chooses the interface language. Main thread only.
#include <string_view>

#include "engine/SystemLanguage.h"

class CurrentCulture {
 public:
  static void Set(Engine::SystemLanguage language);
  static Engine::SystemLanguage language();
  static std::string_view groupSeparator();
  static std::string_view decimalSeparator();
};
