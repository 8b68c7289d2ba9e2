#pragma once
// The fill-in-the-blanks word game: stories with numbered blanks ("{0}", "{1}", …) and the word
// choices that fill them. Their load checks only log; the def stays as loaded.
#include <string>
#include <string_view>

#include "data/defs/BaseDef.h"
#include "engine/SystemLanguage.h"

class MadLibsStoryDef : public BaseDef {
  KVRT_TYPE(MadLibsStoryDef, BaseDef, "MadLibsStoryDef")

 public:
  std::string localizationDefID = "Missing";
  StringList slotCategories;
  StringList slotTags;
  StringList slotIDs;
  StringList slotInstructionLocalizationDefIDs;

  void LoadEntry() override;

  // The blanks of the story text in a language: -1 for an empty text (or no def); otherwise the
  // matches of "({\d+[}])". A text whose matching stops at the regular expression's limits is
  // logged and counts -1.
  static int32_t GetSlotCount(std::string_view inLocalizationDefID, Engine::SystemLanguage inLanguage);
  // The matches of the blank pattern in a text; -1 for the empty text or a stopped match.
  static int32_t CountSlots(std::string_view text);

 private:
  void CheckSlots() const;
};

class MadLibsWordOptionDef : public BaseDef {
  KVRT_TYPE(MadLibsWordOptionDef, BaseDef, "MadLibsWordOptionDef")

 public:
  StringList localizationDefIDs;
  StringList tags;
  StringList categories;

  void LoadEntry() override;
};
