#pragma once
// The account's language id and its conversions to the device language, the localised language
// name and the help-desk ticket value. Values outside the six ids (5 among them) act as English.
#include <cstdint>
#include <string>

#include "engine/SystemLanguage.h"

enum class LanguageId : int32_t { English = 0, Spanish = 1, Portuguese = 2, French = 3, German = 4, Russian = 6 };

class LanguageIDUtil {
 public:
  static Engine::SystemLanguage LanguageIdToSystemLanguage(LanguageId id);
  // French, German, Portuguese, Russian and Spanish keep their id; every other language English.
  static LanguageId SystemLanguageToLanguageId(Engine::SystemLanguage language);
  // The localised name: "27434" Spanish, "27433" Portuguese, "27437" French, "27436" German,
  // "39857" Russian, "27435" otherwise.
  static std::string GetLanguageString(LanguageId id);
  static std::string GetZendDeskLanguageTicketFieldString(LanguageId id);
};
