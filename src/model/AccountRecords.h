#pragma once
// Small records of the account windows: the order of the reasons for reporting a player, the
// choices made while creating an account and the registration form. The form's password is
// never logged or written out; ClearPassword wipes it once it has been sent (and so does the
// destructor).
#include <cstdint>
#include <string>
#include <vector>

class AvatarInfo;
class PetInfo;

enum class ReportPlayerRule : int32_t {
  Bully = 1,
  Language = 2,
  PersonalInfo = 3,
  Security = 4,
  BadDen = 5,
  Scamming = 6,
  Relationship = 7,
  Username = 13,
  SkarnAGram = 14,
  PackName = 17,
  Masterpiece = 18,
  Masterblock = 19,
  MasterpieceWallFloor = 20,
  FitCheck = 21,
};

class ReportPlayerRuleUtil {
 public:
  // The order the report window offers the rules in.
  static const std::vector<ReportPlayerRule>& PlayerRuleOrder();
};

struct CreateAccountInfo {
  CreateAccountInfo() = default;
  // From the first-play records: the avatar's look and the pet's look, favourites and traits;
  // the name parts stay "-1".
  CreateAccountInfo(const AvatarInfo& avatar, const PetInfo& pet, int32_t denTheme);

  std::string avDefID = "-1";
  std::string avNameDefID1 = "-1", avNameDefID2 = "-1", avNameDefID3 = "-1";
  std::string avBodyColor1DefID = "-1", avBodyColor2DefID = "-1";
  std::string avEyeDefID = "-1", avEyeColorDefID = "-1";
  bool avHasEyelashes = false;
  std::string petDefID = "-1";
  std::string petColor1DefID = "-1", petColor2DefID = "-1";
  std::string petEyeDefID = "-1", petEyeColorDefID = "-1";
  std::string petFavFoodDefID = "-1", petFavToyDefID = "-1";
  std::string petTrait1DefID = "-1", petTrait2DefID = "-1", petTrait3DefID = "-1";
  int32_t denThemeSelection = 0;

  // The twenty choices as request fields, in field order (eyelashes "1"/"0", the theme decimal).
  std::vector<std::string> ChoiceFields() const;
};

struct RegisterAccountInfo {
  enum class Gender : int32_t { Female = 0, Male = 1, None = 2 };

  RegisterAccountInfo() = default;
  RegisterAccountInfo(const RegisterAccountInfo&) = delete;
  RegisterAccountInfo& operator=(const RegisterAccountInfo&) = delete;
  ~RegisterAccountInfo() { ClearPassword(); }
  // Overwrites the text, then empties it.
  void ClearPassword();

  std::string userName;
  std::string email;
  std::string password;
  int32_t birthdayMonth = -1, birthdayDay = -1, birthdayYear = -1;
  Gender gender = Gender::None;
};
