#pragma once
// The buddy manager, least form: the local player's buddy table by user name. The buddy list
// reply replaces the table, a confirmed request adds a buddy, a removal drops one and a rename
// moves it to its new name; IsBuddy compares user names exactly. The blocked user names are a
// plain set (`blocked`).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class BuddyInfo;

class BuddyManager {
 public:
  static bool IsBuddy(const std::string& userName);
  // The buddy of that user name; none when the user is not a buddy.
  static std::shared_ptr<BuddyInfo> GetBuddyByUserName(const std::string& userName);
  static bool IsFavorite(const std::string& userName);
  // Replaces the table with these buddies.
  static void SetBuddies(const std::vector<std::shared_ptr<BuddyInfo>>& buddies);
  static void AddBuddy(const std::shared_ptr<BuddyInfo>& buddy);
  static void RemoveBuddy(const std::string& userName);
  // Nothing when the old name is no buddy.
  static void RenameBuddy(const std::string& oldName, const std::string& newName);
  static void Clear();
  static bool IsBlocked(const std::string& userName) { return blocked.contains(userName); }
  inline static std::set<std::string> blocked;

 private:
  inline static std::map<std::string, std::shared_ptr<BuddyInfo>> buddies_;
};
