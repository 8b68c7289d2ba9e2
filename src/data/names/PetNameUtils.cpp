/*
 * Draws, orders and writes out pet names made of two word ids. The ids stay in storage order, a
 * word of the first list and then one of the second, and are swapped for reversed languages only
 * when a name is written or a barrel asks for its list. The two lists are shared static state,
 * filled by the first call that needs them and kept until ResetStatics.
 */
#include "data/names/PetNameUtils.h"

#include "data/charts/LocalizationChartData.h"
#include "data/names/NameWords.h"

namespace {

constexpr const char* kPetFirstWordList = "28907";
constexpr const char* kPetSecondWordList = "28908";

}  // namespace

bool PetNameUtils::IsCurrentLanguageReversed() { return NameWords::IsLanguageReversed(); }

void PetNameUtils::BuildNameDefLists() {
  if (built_) return;
  // Set before the look-ups and whatever they find, so a list missing now stays missing until
  // ResetStatics.
  built_ = true;
  nameDefLists_[0] = NameWords::List(kPetFirstWordList);
  nameDefLists_[1] = NameWords::List(kPetSecondWordList);
}

PetNameUtils::WordList PetNameUtils::GetNameDefListForBarrel(int barrel) {
  if (barrel != 1 && barrel != 2) return std::nullopt;
  BuildNameDefLists();
  // Reversed, barrel 1 gives slot 1 and barrel 2 gives slot 0; the check above keeps the index
  // within the array.
  const int slot = IsCurrentLanguageReversed() ? 2 - barrel : barrel - 1;
  return nameDefLists_[static_cast<size_t>(slot)];
}

std::string PetNameUtils::GenerateRandomName() {
  std::string first, second;
  GenerateRandomName(first, second);
  return GetLocalizedName(first, second);
}

// Hands out ids in storage order in every language, since GetLocalizedName does the swap; swapping
// here too would undo it.
void PetNameUtils::GenerateRandomName(std::string& firstDefId, std::string& secondDefId) {
  BuildNameDefLists();
  firstDefId = NameWords::RandomEntry(nameDefLists_[0]);
  secondDefId = NameWords::RandomEntry(nameDefLists_[1]);
}

std::string PetNameUtils::GetLocalizedName(const std::string& firstDefId, const std::string& secondDefId) {
  BuildNameDefLists();
  const bool reversed = IsCurrentLanguageReversed();
  const std::string& shownFirst = reversed ? secondDefId : firstDefId;
  const std::string& shownSecond = reversed ? firstDefId : secondDefId;
  const auto lead = NameWords::Form(shownFirst, false);
  // Without a lead word there is no gender to follow, so the other word is written in its male
  // form.
  const bool leadFemale = lead && NameWords::IsFemale(shownFirst);
  return lead.value_or("") + NameWords::Form(shownSecond, leadFemale).value_or("");
}

std::string PetNameUtils::GetLocalizedName(const std::string& storedName) {
  const size_t bar = storedName.find('|');
  // "12|34" splits into ids 12 and 34. Text with no bar, or with a second one as in "1|2|3", is
  // looked up whole as one text id.
  if (bar == std::string::npos || storedName.find('|', bar + 1) != std::string::npos)
    return LocalizationChartData::Get(storedName);
  return GetLocalizedName(storedName.substr(0, bar), storedName.substr(bar + 1));
}

// The lists and the flag go together: clearing the lists alone would leave them empty, as
// BuildNameDefLists would still return early.
void PetNameUtils::ResetStatics() {
  nameDefLists_ = {};
  built_ = false;
}
