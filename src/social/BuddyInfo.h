#pragma once
// One buddy of the local player: the user, its online status, the avatar it plays now (online
// buddies only), its database user id, the name as moderated for display and the favourite mark.
#include <cstdint>
#include <memory>
#include <string>

class UserInfo;

enum class OnlineStatus : int32_t { OFFLINE_UNKNOWN = -2, OFFLINE_ARCHIVED = -1, OFFLINE_ACTIVE = 0, ONLINE = 1 };

class BuddyInfo {
 public:
  BuddyInfo() = default;
  BuddyInfo(std::shared_ptr<UserInfo> inUser, OnlineStatus status);

  std::shared_ptr<UserInfo> user;
  std::string userName;
  std::string moderatedUserName;
  OnlineStatus onlineStatus = OnlineStatus::OFFLINE_UNKNOWN;
  std::string currentAvatarName;
  int64_t currentAvatarDbId = 0;
  std::string dbUserId;
  bool isFavorite = false;

  bool IsOnline() const { return onlineStatus == OnlineStatus::ONLINE; }
};
