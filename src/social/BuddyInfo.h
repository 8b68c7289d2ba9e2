#pragma once
// One buddy of the local player, least form: the user name, the name as moderated for display,
// the favourite mark and whether the buddy is online.
#include <string>

class BuddyInfo {
 public:
  std::string userName;
  std::string moderatedUserName;
  bool isFavorite = false;
  bool online = false;

  bool IsOnline() const { return online; }
};
