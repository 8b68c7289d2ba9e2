#pragma once
// The local player's three social lists: buddies keyed by the lower-cased user name, blocked users
// and favourites keyed by the name exactly as the server sent it. Once started the manager applies
// the buddy replies of the bus, re-announces each change ("OnBuddyListReceived",
// "OnBlockListReceived", "OnBuddyAdded", "OnBuddyStatusChanged", "OnBuddyRemoved",
// "OnBuddyRenamed", "OnBlockedUserRenamed", "OnUserBlocked", "OnUserUnblocked"), shows the
// failure popups of the player's own requests, holds incoming requests until the player can see
// them and follows the server's answer to "take me to a buddy". Queries never send. The lists are
// static: they last until the game resets (Clear). Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/SingletonManagerBase.h"

class BuddyInfo;
class Message;
class BuddyListMessage;
class BlockListMessage;
class BuddyAddMessage;
class BuddyAddRequestMessage;
class BuddyAddConfirmMessage;
class BuddyStatusMessage;
class BuddyRemoveMessage;
class BuddyRoomMessage;
class BuddyRoomJoinMessage;
class UserBlockMessage;
class UserUnblockMessage;
class FavoriteListMessage;
class FavoriteAddMessage;
class FavoriteRemoveMessage;
enum class UserNameStatus : int32_t;

class BuddyManager : public SingletonManagerBase<BuddyManager> {
  KVRT_TYPE(BuddyManager, SingletonManagerBase<BuddyManager>, "BuddyManager")

 public:
  using BuddyMap = std::map<std::string, std::shared_ptr<BuddyInfo>, std::less<>>;

  BuddyManager() = default;
  BuddyManager(const BuddyManager& other) : SingletonManagerBase(other) {}
  ~BuddyManager() override;

  // --- queries ---
  static bool IsBuddy(std::string_view userName);
  static std::shared_ptr<BuddyInfo> GetBuddyByUserName(std::string_view userName);
  static bool IsBlocked(std::string_view userName);
  static bool IsFavorite(std::string_view userName);
  static std::shared_ptr<BuddyInfo> GetFavoriteByUserName(std::string_view userName);
  // The raw user name of the first buddy with that database id; empty when none has it.
  static std::string GetNameByDbUserId(int32_t dbUserId);
  static const BuddyMap& Buddies() { return buddies_; }
  static const BuddyMap& Blocked() { return blocked_; }
  static const BuddyMap& Favorites() { return favorites_; }

  // Nothing when already a favourite; else marks the buddy record (or a new OFFLINE_UNKNOWN one).
  static void AddFavorite(const std::string& userName, UserNameStatus status);
  // Stores the record under its lower-cased user name.
  static void AddBuddy(const std::shared_ptr<BuddyInfo>& buddy);
  // Empties the three lists (the game's reset; tests).
  static void Clear();

  // --- bus handlers (public for the bus; a started manager is registered for them) ---
  void OnBuddyList(BuddyListMessage& message);
  void OnBlockList(BlockListMessage& message);
  void OnBuddyAdd(BuddyAddMessage& message);
  void OnBuddyAddRequest(BuddyAddRequestMessage& message);
  void OnBuddyAddConfirm(BuddyAddConfirmMessage& message);
  void OnBuddyStatus(BuddyStatusMessage& message);
  void OnBuddyRemove(BuddyRemoveMessage& message);
  void OnBuddyRoom(BuddyRoomMessage& message);
  void OnBuddyRoomJoin(BuddyRoomJoinMessage& message);
  void OnUserBlock(UserBlockMessage& message);
  void OnUserUnblock(UserUnblockMessage& message);
  void OnFavoriteListMessage(FavoriteListMessage& message);
  void OnFavoriteAddMessage(FavoriteAddMessage& message);
  void OnFavoriteRemoveMessage(FavoriteRemoveMessage& message);

  void MStart() override;
  void MOnDestroy() override;

 private:
  void RemoveListeners();

  bool listening_ = false;
  inline static BuddyMap buddies_;
  inline static BuddyMap blocked_;
  inline static BuddyMap favorites_;
};
