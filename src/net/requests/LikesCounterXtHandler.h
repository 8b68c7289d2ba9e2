#pragma once
// The game-server side of likes: the player's like or unlike of a player-made item ("lsu": item
// UUID, "1"/"0", inventory type as an integer, item inventory id, owner user name; no reply), the
// registration of a painting ("lmh") or a block build ("lbh") for likes (owner user name,
// inventory id, content hash or block data; answered with the new like id) and the showcased
// master items ("lgs"). World extension, current room, keep-alive restarted, unsigned.
#include <cstdint>
#include <string>

enum class InventoryType : int32_t;

class LikesCounterXtHandler {
 public:
  static void UpdateUserLikeStatus(const std::string& itemUUID, bool liked, InventoryType type, int32_t itemInvId,
                                   const std::string& ownerUserName);
  static void CreateNewMasterpieceHashId(const std::string& ownerUserName, int32_t invId, const std::string& hash);
  static void CreateNewMasterblockHashId(const std::string& ownerUserName, int32_t invId, const std::string& blockData);
  static void RequestShowcaseMasterItems();
};
