/*
 * Supplies the data behind the account windows: the order of report reasons, the look and traits
 * chosen for a new account, and the wiping of a typed password. The choices are copied out of the
 * avatar and pet records once, then flattened into a list of strings for a request.
 */
#include "model/AccountRecords.h"

#include <algorithm>

#include "model/AvatarInfo.h"
#include "model/PetInfo.h"
#include "util/InvariantNumber.h"

const std::vector<ReportPlayerRule>& ReportPlayerRuleUtil::PlayerRuleOrder() {
  using R = ReportPlayerRule;
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const std::vector<ReportPlayerRule> order = {
      R::Scamming,   R::Language,   R::Bully,       R::PersonalInfo,         R::Security,
      R::BadDen,     R::Relationship, R::Username,  R::SkarnAGram,           R::PackName,
      R::Masterpiece, R::Masterblock, R::MasterpieceWallFloor, R::FitCheck,
  };
  return order;
}

// The values carry no names, so position alone identifies them: the eyelashes are at index 8,
// petDefID at 9 and the theme last at 19. Inserting or moving one shifts the meaning of those
// after it.
std::vector<std::string> CreateAccountInfo::ChoiceFields() const {
  return {avDefID,          avNameDefID1,    avNameDefID2,   avNameDefID3,     avBodyColor1DefID,
          avBodyColor2DefID, avEyeDefID,     avEyeColorDefID, avHasEyelashes ? "1" : "0",
          petDefID,         petColor1DefID,  petColor2DefID, petEyeDefID,      petEyeColorDefID,
          petFavFoodDefID,  petFavToyDefID,  petTrait1DefID, petTrait2DefID,   petTrait3DefID,
          Invariant::ToString(denThemeSelection)};
}

CreateAccountInfo::CreateAccountInfo(const AvatarInfo& avatar, const PetInfo& pet, int32_t denTheme)
    : avDefID(avatar.defID()),
      avBodyColor1DefID(avatar.colorBody1DefID()),
      avBodyColor2DefID(avatar.colorBody2DefID()),
      avEyeDefID(avatar.eyeDefID()),
      avEyeColorDefID(avatar.colorEyeDefID()),
      avHasEyelashes(avatar.hasEyelashes()),
      petDefID(pet.defID()),
      petColor1DefID(pet.colorBody1DefID()),
      petColor2DefID(pet.colorBody2DefID()),
      petEyeDefID(pet.eyeDefID()),
      petEyeColorDefID(pet.colorEyeDefID()),
      petFavFoodDefID(pet.favoriteFoodDefID),
      petFavToyDefID(pet.favoriteToyDefID),
      petTrait1DefID(pet.trait1DefID),
      petTrait2DefID(pet.trait2DefID),
      petTrait3DefID(pet.trait3DefID),
      denThemeSelection(denTheme) {}

void RegisterAccountInfo::ClearPassword() {
  // Writes through a volatile pointer must be carried out, where plain writes to a string about to
  // be emptied could be optimised away. They come before clear(), which sets the size to 0 and
  // would leave the loop nothing to do.
  volatile char* bytes = password.data();
  for (size_t i = 0; i < password.size(); ++i) bytes[i] = '\0';
  password.clear();
  password.shrink_to_fit();
}
