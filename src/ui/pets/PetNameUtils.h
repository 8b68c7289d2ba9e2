#pragma once
// Pet names made of localised words, least form: "a|b" gives the two words' texts joined by a
// blank; any other value its localised text. Random names are not drawn yet (empty text).
#include <string>

class PetNameUtils {
 public:
  static std::string GetLocalizedName(const std::string& nameIds);
  static std::string GenerateRandomName() { return {}; }
};
