#pragma once
// Player-shop names, least form: a stored name is two localisation ids joined by '|' (a first,
// adjective-like word and a second, noun-like word); "29015" as the first id is the blank word
// and "-1" is no word chosen. The second word takes the gender of the first.
#include <string>
#include <string_view>

#include "model/UserInfo.h"

class MyShopNameUtils {
 public:
  // Text "27481" without an owner name; "57560" with the owner's display name when either id is
  // "-1" or both are empty; else "57726" (owner, second word) for a blank first word, or "57698"
  // (owner, first word, second word).
  static std::string GetLocalizedName(const std::string& ownerName, UserNameStatus ownerStatus,
                                      std::string_view firstId, std::string_view secondId);
  // The stored form: exactly two '|'-separated ids, else "57560" with the owner's display name.
  static std::string GetLocalizedName(const std::string& ownerName, UserNameStatus ownerStatus,
                                      std::string_view name);
  // The name without the owner: "34609" unless exactly two ids; the second word alone after a
  // blank first word, else "first second".
  static std::string GetDisplayLocalizedName(std::string_view name);
};
