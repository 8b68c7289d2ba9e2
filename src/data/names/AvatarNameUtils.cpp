/*
 * Chooses which word list each name barrel shows and builds random avatar names from the same
 * three avatar lists. Both paths apply the same swap of the last two slots in reversed languages,
 * so a generated name has its words in the order the barrels show them. Nothing is kept between
 * calls; lists, words and gender marks all come through NameWords.
 */
#include "data/names/AvatarNameUtils.h"

#include "data/names/NameWords.h"

namespace {

constexpr const char* kAvatarLists[] = {"17383", "17382", "17384"};
constexpr const char* kPetLists[] = {"28907", "28908"};

}  // namespace

std::optional<std::vector<std::string>> AvatarNameUtils::GetNameDefListForBarrel(int barrel, bool pet) {
  const bool reversed = IsCurrentLanguageReversed();
  int slot = barrel - 1;
  if (pet) {
    // Swaps the two pet slots: barrel 1 gives slot 1 and barrel 2 gives slot 0. Other barrels keep
    // barrel - 1 and fail the range check below.
    if (reversed && (barrel == 1 || barrel == 2)) slot = 2 - barrel;
    if (slot < 0 || slot > 1) return std::nullopt;
    return NameWords::List(kPetLists[slot]);
  }
  if (reversed && (barrel == 2 || barrel == 3)) slot = 4 - barrel;  // barrel 2 shows slot 2, barrel 3 slot 1
  if (slot < 0 || slot > 2) return std::nullopt;
  return NameWords::List(kAvatarLists[slot]);
}

std::string AvatarNameUtils::GenerateRandomName() {
  const bool reversed = IsCurrentLanguageReversed();
  std::string name;
  // A missing list yields an empty id, which has no form, so the space is left out together with
  // the word.
  if (const auto first = NameWords::Form(NameWords::RandomEntry(NameWords::List(kAvatarLists[0])), false))
    name = *first + " ";
  // Reversed, this draws from "17384", the list barrel 2 then shows. The gender is read from the
  // drawn id, because the text itself carries no mark.
  const std::string second = NameWords::RandomEntry(NameWords::List(kAvatarLists[reversed ? 2 : 1]));
  const bool female = NameWords::IsFemale(second);
  name += NameWords::Form(second, false).value_or("");
  const std::string third = NameWords::RandomEntry(NameWords::List(kAvatarLists[reversed ? 1 : 2]));
  name += NameWords::Form(third, female).value_or("");
  return name;
}

bool AvatarNameUtils::IsCurrentLanguageReversed() { return NameWords::IsLanguageReversed(); }
