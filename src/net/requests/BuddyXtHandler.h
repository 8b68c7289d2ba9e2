#pragma once
// Buddy-list, block-list, favourite and friend-point requests. Every request goes to the world
// extension, outside a sub-room, restarting the keep-alive; players are named by user name, and
// by database user id (decimal) in the signed friend-point requests. "bd", "bb", "bu" and "bfr"
// have no resend interval (their routes allow redundancy); the others are subject to the default
// one. A buddy request to the local player's own user name (exact, case-sensitive) is not sent.
#include <string>
#include <vector>

class BuddyXtHandler {
 public:
  using Ids = std::vector<std::string>;

  static void RequestBuddyAdd(const std::string& userName);
  // "bac": the answer to a received buddy request.
  static void RequestBuddyAddConfirm(const std::string& userName, bool accepted);
  static void RequestBuddyRemove(const std::string& userName);
  // "br": where the buddy is.
  static void RequestBuddyRoom(const std::string& userName);
  static void RequestBuddyBlock(const std::string& userName);
  static void RequestBuddyUnblock(const std::string& userName);
  // "brj": go to the buddy's room.
  static void RequestBuddyRoomJoin(const std::string& userName);
  // "b#l": pack level and crest of each buddy.
  static void RequestBuddyPackList();
  static void RequestFavoriteAdd(const std::string& userName);
  static void RequestFavoriteRemove(const std::string& userName);
  // "fpc", "fps": the count, then the ids.
  static void RequestFriendPointClaim(const Ids& dbUserIds);
  static void RequestFriendPointSend(const Ids& dbUserIds);
  static void RequestFriendPointStatus();
};
