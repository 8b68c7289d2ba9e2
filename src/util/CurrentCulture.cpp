#include "util/CurrentCulture.h"

namespace {

Engine::SystemLanguage gCultureLanguage = Engine::SystemLanguage::English;

bool UsesDecimalComma(Engine::SystemLanguage language) {
  using Engine::SystemLanguage;
  switch (language) {
    case SystemLanguage::German:
    case SystemLanguage::Spanish:
    case SystemLanguage::Portuguese:
    case SystemLanguage::French:
    case SystemLanguage::Russian: return true;
    default: return false;
  }
}

}  // namespace

void CurrentCulture::Set(Engine::SystemLanguage language) { gCultureLanguage = language; }

Engine::SystemLanguage CurrentCulture::language() { return gCultureLanguage; }

std::string_view CurrentCulture::groupSeparator() {
  using Engine::SystemLanguage;
  if (gCultureLanguage == SystemLanguage::French || gCultureLanguage == SystemLanguage::Russian) return "\u00A0";
  return UsesDecimalComma(gCultureLanguage) ? "." : ",";
}

std::string_view CurrentCulture::decimalSeparator() { return UsesDecimalComma(gCultureLanguage) ? "," : "."; }
