/*
 * Fills a buddy's raw and moderated names from its user record and caches its favourite mark.
 */
#include "social/BuddyInfo.h"

#include <utility>

#include "model/UserInfo.h"
#include "social/BuddyManager.h"

BuddyInfo::BuddyInfo(std::shared_ptr<UserInfo> inUser, OnlineStatus status)
    : user(std::move(inUser)), onlineStatus(status) {
  if (!user) return;
  userName = user->GetUserName(false);
  moderatedUserName = user->GetUserName(true);
}

bool BuddyInfo::isFavorite() const {
  if (!isFavorite_) isFavorite_ = BuddyManager::IsFavorite(userName);
  return *isFavorite_;
}

void BuddyInfo::Rename(const std::string& newName) {
  userName = newName;
  // The user record must already bear the new name to supply the moderated form; otherwise the raw
  // name stands in.
  moderatedUserName = user && user->GetUserName(false) == newName ? user->GetUserName(true) : newName;
}
