#include "social/BuddyInfo.h"

#include <utility>

#include "model/UserInfo.h"

BuddyInfo::BuddyInfo(std::shared_ptr<UserInfo> inUser, OnlineStatus status)
    : user(std::move(inUser)), onlineStatus(status) {
  if (!user) return;
  userName = user->GetUserName(false);
  moderatedUserName = user->GetUserName(true);
}
