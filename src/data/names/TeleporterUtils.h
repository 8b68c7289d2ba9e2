#pragma once
// Den teleporter names: an adjective ("57708") and a noun ("87454" in English, else "57725",
// chosen by the game language at each call). Main thread only.
#include <optional>
#include <string>
#include <vector>

class TeleporterUtils {
 public:
  // The localisation def ids of a barrel (0 adjectives, 1 nouns); none when the list is missing.
  static std::optional<std::vector<std::string>> GetNameDefListForBarrel(int barrel);
  static std::optional<std::vector<std::string>> GetAdjectiveDefIDs() { return GetNameDefListForBarrel(0); }
  static std::optional<std::vector<std::string>> GetNounDefIDs() { return GetNameDefListForBarrel(1); }
};
