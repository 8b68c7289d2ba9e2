#pragma once
// The player card, least form: the user names it was opened for, in order.
#include <string>
#include <vector>

class UI_BuddyCard {
 public:
  static void Open(const std::string& userName) { openings.push_back(userName); }
  inline static std::vector<std::string> openings;
};
