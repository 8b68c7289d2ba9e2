#pragma once
// Avatar requests, least form: the item metadata change; the per-frame flush of batched movement and the queue reset; the
// movement batching comes later. Both count their calls.
#include <cstdint>
#include <string>

class InventoryItemInfo;

// The kind of one movement update: the first field of every "au" node, both ways.
enum class AvatarUpdateType : int32_t {
  InitPosition = 0,
  Move = 1,
  Rotate = 2,
  Slide = 3,
  Teleporter = 4,
  Action = 5,
  SlideAction = 6,
  Destroy = 7,
};

class AvatarXtHandler {
 public:
  // Stores the value in the item's metadata, then sends "aim": inventory id, item type, key,
  // value and "1" or "0" for sendToRoom (world extension, keep-alive restarted, unsigned).
  static void RequestSetItemMetaData(InventoryItemInfo& item, const std::string& key, const std::string& value,
                                     bool sendToRoom);
  // "ag": the user name and "1"/"0" for a search; an empty user name is reported and not sent.
  static void RequestAvatarGet(const std::string& userName, bool isSearch);
  static void Update() { ++updates_; }
  static void ClearAvatarUpdateQueue() { ++clears_; }
  static int32_t Updates() { return updates_; }
  static int32_t Clears() { return clears_; }

 private:
  inline static int32_t updates_ = 0;
  inline static int32_t clears_ = 0;
};
