/*
 * Keeps one pointer to the culture in force and answers the data and separator queries through it,
 * with English standing in while the pointer is null.
 */
#include "util/CurrentCulture.h"

#include <string>

#include "core/logging/Dbg.h"
#include "engine/SystemLanguage.h"
#include "util/CultureData.h"

namespace {

// The last language given to Set; SetByName and UseDecimalPoint leave it as it is.
Engine::SystemLanguage gCultureLanguage = Engine::SystemLanguage::English;
const CultureData* gCulture = nullptr;
// The start-up copy with a decimal point, when one was made.
CultureData gAdjustedCulture;

const CultureData& Culture() { return gCulture ? *gCulture : CultureData::English(); }

}  // namespace

void CurrentCulture::Set(Engine::SystemLanguage language) {
  gCultureLanguage = language;
  gCulture = CultureData::ForLanguage(language);
  if (!gCulture)
    Dbg::LogWarning(std::string("CurrentCulture: no culture for the language ") + Engine::ToString(language) +
                    "; using English");
}

bool CurrentCulture::SetByName(std::string_view name) {
  gCulture = CultureData::ForName(name);
  if (gCulture) return true;
  Dbg::LogWarning("CurrentCulture: no culture named \"" + std::string(name) + "\"; using English");
  return false;
}

void CurrentCulture::UseDecimalPoint() {
  // Copied before gAdjustedCulture is touched, because on a second call the current culture may be
  // that very object.
  CultureData copy = Culture();
  copy.numbers.decimalSeparator = ".";
  copy.numbers.perMilleSymbol = ",";
  gAdjustedCulture = std::move(copy);
  gCulture = &gAdjustedCulture;
}

Engine::SystemLanguage CurrentCulture::language() { return gCultureLanguage; }

// The reference is to the culture in force at the call and does not follow a later Set.
const CultureData& CurrentCulture::data() { return Culture(); }

std::string_view CurrentCulture::groupSeparator() { return Culture().numbers.groupSeparator; }

std::string_view CurrentCulture::decimalSeparator() { return Culture().numbers.decimalSeparator; }
