#pragma once
// Every request about the player's avatars and item metadata, and the local avatar's movement.
//
// Movement: nodes wait in a queue. A move (or a rotation) queued right after a move (a rotation)
// overwrites that node's position and heading instead of adding one. An action node is only held
// until ProcessCachedActionNode places it at the arrival point (its heading kept); a second
// action replaces it, ClearCachedAction drops it. Update, every frame: nothing while
// disconnected or loading; with nodes queued and at least UPDATEMININTERVAL since the last flush
// (the first flush is never delayed), one "au" per node in queue order, then the queue is empty
// and the flush time is the frame time. An empty queue leaves the flush time alone.
//
// Senders go to the world extension, not in a sub-room, restarting the keep-alive timer; the
// signed ones carry the signature. Integers are decimal, flags "1"/"0".
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "net/requests/AvatarDataItemListRequest.h"
#include "net/requests/AvatarUpdateNode.h"
#include "net/requests/AvatarUpdateType.h"

class AvatarCustomizeRequestMessage;
class AvatarInfo;
class BuddyCardData;
class InventoryItemInfo;
class NameBadgeData;
struct CreateAccountInfo;

class AvatarXtHandler {
 public:
  static constexpr float UPDATEMININTERVAL = 0.25f;

  // --- movement ---
  static void QueueTeleportUpdateNode(const Engine::Vector3& position, int32_t heading);
  // The speed is accepted and not used.
  static void QueueMoveUpdateNode(const Engine::Vector3& position, int32_t heading, float speed);
  static void QueueRotateUpdateNode(const Engine::Vector3& position, int32_t heading);
  static void QueueActionUpdateNode(const Engine::Vector3& position, int32_t heading, const std::string& actionDefId);
  static void ProcessCachedActionNode(const Engine::Vector3& position);
  static void ClearCachedAction() { queuedActionUpdateNode_.reset(); }
  // Queued at once at 0, 0, 0, heading 0.
  static void QueueSlideActionUpdateNode(const std::string& actionDefId);
  static void QueueSlideUpdateNode(const Engine::Vector3& start, int32_t startHeading, const Engine::Vector3& destination,
                                   int32_t destinationHeading, const std::string& slideId);
  static void QueueTeleporterUpdateNode(const Engine::Vector3& start, int32_t startHeading,
                                        const Engine::Vector3& destination, int32_t destinationHeading,
                                        const std::string& teleporterId);
  static void ClearAvatarUpdateQueue();
  static void Update();

  static const std::vector<AvatarUpdateNode>& QueuedNodes() { return queuedAvatarUpdateNodes_; }
  static const std::optional<AvatarUpdateNode>& CachedActionNode() { return queuedActionUpdateNode_; }
  static float LastSentUpdateTime() { return lastSentUpdateTime_; }
  // The queue, the held action and the flush time as at start (tests).
  static void ResetForTesting();

  // --- senders ---
  static void RequestAvatarSetNameBar(const NameBadgeData& badge);
  static void RequestAvatarSetBuddyCard(const BuddyCardData& card);
  // An empty name sends nothing and is reported with the call stack.
  static void RequestAvatarGet(const std::string& userName, bool isSearch);
  static void RequestAvatarData(const AvatarInfo& avatar, AvatarDataItemListRequest itemList);
  static void RequestSwitchAvatar(int32_t avatarInvId);
  // The local player's current avatar's colours, pattern, eye, eyelashes, "0", extra options;
  // nothing without a current avatar.
  static void RequestPaint();
  // "az" with the customise request's parameters (AvatarCustomizeRequestMessage::ToXtRequest).
  static void RequestCustomize(const AvatarCustomizeRequestMessage& request);
  static void RequestCustomize(std::vector<std::string> customizeParams);
  static void RequestAvatarAdd(const std::string& avatarDefId, const std::string& namePart1,
                               const std::string& namePart2, const std::string& namePart3, bool useToken,
                               int32_t invId);
  static void RequestAvatarRename(int32_t avatarInvId, const std::string& namePart1, const std::string& namePart2,
                                  const std::string& namePart3);
  // The count, then the ids as one parameter joined by '%' (one field per id on the wire).
  static void RequestAvatarRecycle(const std::vector<int32_t>& invIds);
  static void RequestAvatarFastPass(const CreateAccountInfo& choices);
  static void RequestAvatarFlight(bool isFlying);
  static void RequestUseItem(const InventoryItemInfo& item);
  // Stores the value in the item's metadata, then sends "aim": inventory id, item type, key,
  // value and the send-to-room flag.
  static void RequestSetItemMetaData(InventoryItemInfo& item, const std::string& key, const std::string& value,
                                     bool sendToRoom);
  // One key per source item; a missing source item is written as "-1" for its id and its type.
  static void RequestComposeItemMetaData(const std::vector<const InventoryItemInfo*>& sourceItems,
                                         const InventoryItemInfo& destinationItem,
                                         const std::vector<std::string>& keys, bool sendToRoom);
  static void RequestPetToAvatar(const InventoryItemInfo& item);

 private:
  static AvatarUpdateNode& Append(AvatarUpdateType type, const Engine::Vector3& position, int32_t heading);
  // A slide or teleporter node from start to destination.
  static AvatarUpdateNode& AppendTrip(AvatarUpdateType type, const Engine::Vector3& start, int32_t startHeading,
                                      const Engine::Vector3& destination, int32_t destinationHeading);
  // Overwrites the last node when it has that type, else appends one.
  static void Merge(AvatarUpdateType type, const Engine::Vector3& position, int32_t heading);
  static void Send(const char* cmd, std::vector<std::string> params, bool signedRequest);

  inline static std::vector<AvatarUpdateNode> queuedAvatarUpdateNodes_;
  inline static std::optional<AvatarUpdateNode> queuedActionUpdateNode_;
  inline static float lastSentUpdateTime_ = std::numeric_limits<float>::lowest();
  // The flush's parameter list, reused from node to node.
  inline static std::vector<std::string> flushParams_;
};
