#pragma once
// The current culture: the number and date data (CultureData) that texts formatted "in the
// current culture" use. It starts as English ("en-US") and is switched by whoever chooses the
// interface language, or by tests. A language the game has no culture for falls back to English
// with one logged line. Invariant formatting (util/InvariantNumber.h) never reads it. Main thread
// only.
#include <string_view>

#include "engine/SystemLanguage.h"

struct CultureData;

class CurrentCulture {
 public:
  static void Set(Engine::SystemLanguage language);
  // The culture of that name ("es-MX"); false (and English, logged) for an unknown name.
  static bool SetByName(std::string_view name);
  // Replaces the current culture by a copy whose decimal separator is "." and whose per-mille
  // symbol is "," (the start-up settings do this); the next Set starts from the culture's data.
  static void UseDecimalPoint();

  static Engine::SystemLanguage language();
  static const CultureData& data();
  static std::string_view groupSeparator();
  static std::string_view decimalSeparator();
};
