#pragma once
// One text of the game by def id. Its text comes from, in order: on a desktop target the
// def named by "OverrideStandalone_"; the "String" cell; the cell of the current language's code
// ("Missing" when absent). A text may carry a male and a female form, "male$female"; a part
// after the first '$' that begins with 'f' marks a feminine word.
#include <string>

#include "data/defs/BaseDef.h"
#include "engine/SystemLanguage.h"

class LocalizationDef : public BaseDef {
  KVRT_TYPE(LocalizationDef, BaseDef, "LocalizationDef")

 public:
  std::string localizedString;

  void LoadEntry() override;

  // The text when it is valid (not empty, not "-1"), else "UNLOCALIZED: " + defID. The
  // language is not used: the text was chosen at load.
  std::string GetLocalizedStringWithLanguage(Engine::SystemLanguage inSystemLanguage) const;
  bool IsFemale() const;
  // The part before the first '$'; for inFemale with a '$', the part after it up to the next.
  std::string GetAsMaleOrFemale(bool inFemale) const;
};
