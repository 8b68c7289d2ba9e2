#pragma once
// Pet names: two localised-text def ids joined by "|" (a word of list "28907", then one of list
// "28908"), or a single text id. In French, Portuguese and Spanish the second word is shown
// first. The word shown first is written in its male form; the word shown second follows it
// directly (no separator), in its female form when the first word is female. The two word
// lists are read once, on first use, and kept.
#include <array>
#include <optional>
#include <string>
#include <vector>

class PetNameUtils {
 public:
  using WordList = std::optional<std::vector<std::string>>;

  static bool IsCurrentLanguageReversed();
  static void BuildNameDefLists();
  // The word list a barrel (1 or 2) shows; barrels swap lists in the reversed languages.
  static WordList GetNameDefListForBarrel(int barrel);
  static std::string GenerateRandomName();
  // The two random word ids themselves: one of list "28907", one of list "28908".
  static void GenerateRandomName(std::string& firstDefId, std::string& secondDefId);
  static std::string GetLocalizedName(const std::string& firstDefId, const std::string& secondDefId);
  // A stored name: exactly two parts around "|" are two words, anything else one text id.
  static std::string GetLocalizedName(const std::string& storedName);

  static const std::array<WordList, 2>& nameDefLists() { return nameDefLists_; }
  static void ResetStatics();

 private:
  inline static std::array<WordList, 2> nameDefLists_;
  inline static bool built_ = false;
};
