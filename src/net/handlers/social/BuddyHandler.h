/*
 * Declares the static entry points for the buddy replies, each taking its own message type by
 * shared pointer. No instance or shared data is involved, so the handlers place no order on one
 * another and a reply can be handled without any earlier one. A further reply needs a forward
 * declaration, a method here and a body in the source file that posts it.
 */
#pragma once
// Handler of the buddy replies. Each payload is posted unchanged and untagged (the buddy manager
// applies it): the first twelve routes under their NetworkEventID
// keys, the favourite and friend-point ones by type.
#include <memory>

// Forward declarations are enough because the methods only name shared pointers to these types.
// Code that dereferences a message must include the full definitions, as the source file does.
class BlockListMessage;
class BuddyAddConfirmMessage;
class BuddyAddMessage;
class BuddyAddRequestMessage;
class BuddyListMessage;
class BuddyPackListMessage;
class BuddyRemoveMessage;
class BuddyRoomJoinMessage;
class BuddyRoomMessage;
class BuddyStatusMessage;
class FavoriteAddMessage;
class FavoriteListMessage;
class FavoriteRemoveMessage;
class FriendPointClaimMessage;
class FriendPointSendMessage;
class FriendPointStatusMessage;
class UserBlockMessage;
class UserUnblockMessage;

namespace Xt {

// Being static, the methods can be passed around as plain function pointers, with the message type
// readable from the parameter.
class BuddyHandler {
 public:
  static void HandleBuddyList(const std::shared_ptr<BuddyListMessage>& message);
  static void HandleBlockList(const std::shared_ptr<BlockListMessage>& message);
  static void HandleBuddyAdd(const std::shared_ptr<BuddyAddMessage>& message);
  static void HandleBuddyAddRequest(const std::shared_ptr<BuddyAddRequestMessage>& message);
  static void HandleBuddyAddConfirm(const std::shared_ptr<BuddyAddConfirmMessage>& message);
  static void HandleBuddyStatus(const std::shared_ptr<BuddyStatusMessage>& message);
  static void HandleBuddyRemove(const std::shared_ptr<BuddyRemoveMessage>& message);
  static void HandleBuddyRoom(const std::shared_ptr<BuddyRoomMessage>& message);
  static void HandleUserBlock(const std::shared_ptr<UserBlockMessage>& message);
  static void HandleUserUnblock(const std::shared_ptr<UserUnblockMessage>& message);
  static void HandleBuddyRoomJoin(const std::shared_ptr<BuddyRoomJoinMessage>& message);
  static void HandleBuddyPackList(const std::shared_ptr<BuddyPackListMessage>& message);
  static void HandleFavoriteList(const std::shared_ptr<FavoriteListMessage>& message);
  static void HandleFavoriteAdd(const std::shared_ptr<FavoriteAddMessage>& message);
  static void HandleFavoriteRemove(const std::shared_ptr<FavoriteRemoveMessage>& message);
  static void HandleFriendPointClaim(const std::shared_ptr<FriendPointClaimMessage>& message);
  static void HandleFriendPointSend(const std::shared_ptr<FriendPointSendMessage>& message);
  static void HandleFriendPointStatus(const std::shared_ptr<FriendPointStatusMessage>& message);
};

}  // namespace Xt
