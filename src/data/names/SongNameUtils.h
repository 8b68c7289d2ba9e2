#pragma once
// Song names: three word def ids, stored and sent joined by "/" ("71241/71240/71242"). The
// leading word decides the gender of the two that follow; in French, Portuguese and Spanish the
// first two words swap places. The three word lists are looked up on first use and kept (a list
// still missing is looked up again). Main thread only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SongNameUtils {
 public:
  // The localisation def ids of a barrel (0-based); none when its list is missing.
  static std::optional<std::vector<std::string>> GetNameDefListForBarrel(int barrel);
  static std::string GenerateRandomName();
  // One random word def id of each list ("" for a list without words).
  static void GenerateRandomName(std::string& id1, std::string& id2, std::string& id3);
  // The leading word's male form, then the following word and the third one, separated by
  // single spaces, in their female forms when the leading word is marked female. A missing
  // word adds nothing, not even its space.
  static std::string GetLocalizedName(std::string_view id1, std::string_view id2, std::string_view id3);
  // "" for ""; a single id gives that def's text; two or three ids joined by "/" their name.
  static std::string getLocalizedNameFromCombinedDefId(std::string_view combined);
  static bool IsCurrentLanguageReversed();
};
