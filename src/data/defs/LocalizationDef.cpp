/*
 * Picks one text for a localisation row at load time and later cuts the gendered forms out of that
 * stored text.
 */
#include "data/defs/LocalizationDef.h"

#include "data/charts/LocalizationChartData.h"
#include "core/CorePlatformUtils.h"

void LocalizationDef::LoadEntry() {
  BaseDef::LoadEntry();
  if (CorePlatformUtils::IsStandalone()) {
    const std::string* overrideId = Cell("OverrideStandalone_");
    if (overrideId && isValidDefID(*overrideId)) {
      localizedString = LocalizationChartData::GetString(*overrideId);
      return;
    }
  }
  // An empty "String" cell still counts as present, so the language column is not read and the
  // text stays empty.
  if (const std::string* text = Cell("String")) {
    localizedString = *text;
    return;
  }
  localizedString = LoadString(LocalizationChartData::GetCurrentLanguageAbbreviation(), "Missing");
}

std::string LocalizationDef::GetLocalizedStringWithLanguage(Engine::SystemLanguage /*inSystemLanguage*/) const {
  if (localizedString.empty() || localizedString == "-1") return "UNLOCALIZED: " + defID;
  return localizedString;
}

bool LocalizationDef::IsFemale() const {
  const size_t mark = localizedString.find('$');
  return mark != std::string::npos && mark + 1 < localizedString.size() && localizedString[mark + 1] == 'f';
}

std::string LocalizationDef::GetAsMaleOrFemale(bool inFemale) const {
  const size_t mark = localizedString.find('$');
  // Without a '$' mark is npos, and substr(0, npos) is the whole text.
  if (!inFemale || mark == std::string::npos) return localizedString.substr(0, mark);
  const size_t end = localizedString.find('$', mark + 1);
  // For "ab$fc$d" mark is 2 and end is 5, so two characters from index 3 give "fc".
  return localizedString.substr(mark + 1, end == std::string::npos ? std::string::npos : end - mark - 1);
}
