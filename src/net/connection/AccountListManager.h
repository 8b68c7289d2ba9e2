#pragma once
// The saved-account manager, least form: SaveAvatarInfo refreshes a user's saved-account
// preview; here it records the user names it was asked for, in order, for the code that calls it
// and its tests.
#include <string>
#include <vector>

class AccountListManager {
 public:
  static void SaveAvatarInfo(const std::string& userName) { savedPreviews_.push_back(userName); }
  static std::vector<std::string>& SavedPreviews() { return savedPreviews_; }

 private:
  inline static std::vector<std::string> savedPreviews_;
};
