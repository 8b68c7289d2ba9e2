#pragma once
// Avatar names (three word slots) and pet names (two) picked from localised word lists of the
// list chart. In French, Portuguese and Spanish the last two slots of an avatar name, and the
// two slots of a pet name, swap places on the barrels. Lists are looked up on every call; a
// missing or empty list, or a missing word, only shortens the name. Main thread only.
#include <optional>
#include <string>
#include <vector>

class AvatarNameUtils {
 public:
  // The localisation def ids a barrel (1-based) shows; none when its list is missing.
  static std::optional<std::vector<std::string>> GetNameDefListForBarrel(int barrel, bool pet);
  // The slot-0 word and a space, then the two other words written together; the third word in
  // its female form when the second word is marked female. One integer draw of the engine's
  // shared generator per list that has words.
  static std::string GenerateRandomName();
  static bool IsCurrentLanguageReversed();
};
