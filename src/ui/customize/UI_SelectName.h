#pragma once
// A name barrel, least form: the words of its barrel's pet word list (barrel 1 or 2, swapped in
// the reversed languages), the selected word's def id (`localizedID`, "29015" with none) and its
// shown form (`selectedName`, the female form while the barrel shows female forms). Selecting
// tells the pet naming window (`UpdateName`; barrel 2 also `UpdateSecondBarrelLabelsWithGender`
// when the word's gender differs from the last one). No wheel is drawn or spun.
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"

class UI_SelectName : public ManagedBehaviour {
  KVRT_TYPE(UI_SelectName, ManagedBehaviour, "UI_SelectName")
  KVRT_MEMBERS(UI_SelectName)

 public:
  static constexpr const char* kNoWord = "29015";
  UI_SelectName() = default;
  UI_SelectName(const UI_SelectName& other) = default;

  int barrelNumber = 1;
  std::string selectedName;
  std::string localizedID = kNoWord;

  // The word list, read on first use.
  const std::vector<std::string>& Words();
  void SelectRandomName();
  // Selects a word of the list by its def id; an id outside the list selects nothing.
  bool SelectNameById(const std::string& wordDefId);
  // Centres on every word whose shown text is contained in the name, reporting each match to the
  // naming window's `OnFoundName`.
  void SelectNameByString(const std::string& name);
  void UpdateLabelsWithGender(bool female);

 private:
  std::string Shown(const std::string& wordDefId) const;
  std::vector<std::string> words_;
  bool wordsRead_ = false;
  bool showFemale_ = false;
  bool lastFemale_ = false;
};
