/*
 * Converts between language values and their names through one table, in which a value is the
 * index of its name. The device's language comes from the application as a name and takes the same
 * path.
 */
#include "engine/SystemLanguage.h"

#include "engine/Application.h"

namespace Engine {

namespace {
// The order must follow the enumeration's values: index 0 is "Afrikaans" and index 42, the last,
// is "Unknown".
constexpr const char* kNames[] = {
    "Afrikaans", "Arabic",    "Basque",     "Belarusian", "Bulgarian",     "Catalan",   "Chinese",    "Czech",
    "Danish",    "Dutch",     "English",    "Estonian",   "Faroese",       "Finnish",   "French",     "German",
    "Greek",     "Hebrew",    "Hungarian",  "Icelandic",  "Indonesian",    "Italian",   "Japanese",   "Korean",
    "Latvian",   "Lithuanian", "Norwegian", "Polish",     "Portuguese",    "Romanian",  "Russian",    "SerboCroatian",
    "Slovak",    "Slovenian", "Spanish",    "Swedish",    "Thai",          "Turkish",   "Ukrainian",  "Vietnamese",
    "ChineseSimplified", "ChineseTraditional", "Unknown",
};
}  // namespace

const char* ToString(SystemLanguage language) {
  const auto i = static_cast<int32_t>(language);
  // The range check keeps a value cast from an arbitrary integer from reading outside the table.
  return i >= 0 && i <= static_cast<int32_t>(SystemLanguage::Unknown) ? kNames[i] : "Unknown";
}

// The match is exact, including case, and an unlisted name gives Unknown.
SystemLanguage SystemLanguageFromName(std::string_view name) {
  for (int32_t i = 0; i <= static_cast<int32_t>(SystemLanguage::Unknown); ++i)
    if (name == kNames[i]) return static_cast<SystemLanguage>(i);
  return SystemLanguage::Unknown;
}

SystemLanguage DeviceSystemLanguage() { return SystemLanguageFromName(Application::systemLanguage()); }

}  // namespace Engine
