#pragma once
// One buddy, blocked user or favourite of the local player: the user, its online status, the
// avatar it plays now (online buddies only), its database user id, the name as moderated for
// display and the favourite mark. One record may sit in two of the buddy manager's lists.
#include <cstdint>
#include <memory>
#include <optional>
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

  bool IsOnline() const { return onlineStatus == OnlineStatus::ONLINE; }
  // True stores ONLINE, false OFFLINE_ACTIVE.
  void SetOnlineStatus(bool online) { onlineStatus = online ? OnlineStatus::ONLINE : OnlineStatus::OFFLINE_ACTIVE; }
  // An unset mark asks the buddy manager once for the user name and keeps the answer.
  bool isFavorite() const;
  void SetFavorite(bool favorite) { isFavorite_ = favorite; }
  // Takes a new user name (the display form follows the user record when there is one).
  void Rename(const std::string& newName);

 private:
  mutable std::optional<bool> isFavorite_;
};
