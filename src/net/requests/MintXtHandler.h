#pragma once
// Request senders of the numbered items: rosters, lists, details and histories, and whether one
// of the player's numbered items is hidden. World extension, outside a sub-room, restarting the
// keep-alive, unsigned, subject to the default resend interval.
#include <cstdint>
#include <string>
#include <vector>

enum class InventoryType : int32_t;

class MintXtHandler {
 public:
  // "mir": the number of def ids, then each.
  static void GetMintRoster(const std::vector<int32_t>& defIds);
  // "mil".
  static void GetMintItemList(int32_t itemDefId, int32_t pageNumber);
  // "mig" and "mih": the numbered item's unique id.
  static void GetMintItemInfo(const std::string& uniqueId);
  static void GetMintItemHistory(const std::string& uniqueId);
  // "mip": unique id, hidden as "True"/"False", inventory id, inventory type.
  static void UpdateMintItemPrivacy(const std::string& uniqueId, bool hidden, int32_t invId, InventoryType type);
};
