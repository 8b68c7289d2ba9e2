#pragma once
// Message and button texts of the reset dialog per splash error. Each text is the system
// localisation chart's text for its def id when that text is neither empty nor "-1", else the
// built-in one of the language (English, French, German, Portuguese, Russian or Spanish; any
// other language gets English). The WRONG_VERSION message takes the required client version in
// place of "{0}"; chart texts are never used as format strings (other braces stay as written).
#include <string>
#include <string_view>

#include "core/SplashError.h"
#include "engine/SystemLanguage.h"

struct ResetTexts {
  std::string message;  // empty: the error shows nothing
  std::string button;   // empty: no button
};

class KVRTErrors {
 public:
  // The texts for `error` in the dialog's language (the settings manager's, else the device's).
  static ResetTexts For(SplashError error);
  static ResetTexts For(SplashError error, Engine::SystemLanguage language);
  // The built-in texts, without the chart.
  static ResetTexts BuiltIn(SplashError error, Engine::SystemLanguage language);
  // Every "{0}" of `message` replaced by `version`.
  static std::string WithVersion(std::string_view message, std::string_view version);
  // The required client version: global setting "17379", "?" when missing.
  static std::string RequiredVersion();
};
