/*
 * Queues the local avatar's movement and sends the avatar and item requests. The Queue methods add
 * to or amend one static list, while an action waits in its own slot until ProcessCachedActionNode
 * moves it into that list. Update drains the list in order, at a limited rate. The Request methods
 * bypass the queue: they build their fields and send at once through Send, so they can overtake
 * movement that is still waiting.
 */
#include "net/requests/AvatarXtHandler.h"

#include "core/CoreLoadingManager.h"
#include "core/logging/Dbg.h"
#include "data/defs/BaseDef.h"
#include "engine/StackTrace.h"
#include "engine/Time.h"
#include "model/AccountRecords.h"
#include "model/AvatarInfo.h"
#include "model/ItemDefs.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/clothing/AvatarCustomizeRequestMessage.h"
#include "model/BuddyCardData.h"
#include "model/NameBadgeData.h"
#include "util/InvariantNumber.h"

namespace {

const char* Flag(bool on) { return on ? "1" : "0"; }

std::string Id(int32_t value) { return Invariant::ToString(value); }

// A pet record is a pet whatever its def's class says.
std::string ItemTypeText(const InventoryItemInfo& item) {
  const InventoryType type =
      dynamic_cast<const PetInfo*>(&item) ? InventoryType::Pet : ItemDefs::InventoryItemType(item.def.get());
  return Id(static_cast<int32_t>(type));
}

}  // namespace

// --- movement ---

AvatarUpdateNode& AvatarXtHandler::Append(AvatarUpdateType type, const Engine::Vector3& position, int32_t heading) {
  // The returned reference points into the vector, so callers finish filling the node at once; a
  // later append may reallocate and leave it dangling.
  AvatarUpdateNode& node = queuedAvatarUpdateNodes_.emplace_back();
  node.updateType = type;
  node.pos = position;
  node.rot = heading;
  return node;
}

// Looks at the last node alone, so the order of different kinds of movement survives. Move, Move,
// Rotate, Move leaves three nodes: the second Move overwrites the first, but the last one follows
// a Rotate and is appended.
void AvatarXtHandler::Merge(AvatarUpdateType type, const Engine::Vector3& position, int32_t heading) {
  if (!queuedAvatarUpdateNodes_.empty() && queuedAvatarUpdateNodes_.back().updateType == type) {
    queuedAvatarUpdateNodes_.back().pos = position;
    queuedAvatarUpdateNodes_.back().rot = heading;
    return;
  }
  Append(type, position, heading);
}

void AvatarXtHandler::QueueTeleportUpdateNode(const Engine::Vector3& position, int32_t heading) {
  // Goes through Append rather than Merge, so two teleports in a row stay two nodes.
  Append(AvatarUpdateType::InitPosition, position, heading);
}

void AvatarXtHandler::QueueMoveUpdateNode(const Engine::Vector3& position, int32_t heading, float) {
  Merge(AvatarUpdateType::Move, position, heading);
}

void AvatarXtHandler::QueueRotateUpdateNode(const Engine::Vector3& position, int32_t heading) {
  Merge(AvatarUpdateType::Rotate, position, heading);
}

void AvatarXtHandler::QueueActionUpdateNode(const Engine::Vector3& position, int32_t heading,
                                            const std::string& actionDefId) {
  // Built as a fresh node and moved in whole, so nothing of an action held earlier survives. The
  // position set here is provisional: ProcessCachedActionNode overwrites it.
  AvatarUpdateNode node;
  node.updateType = AvatarUpdateType::Action;
  node.pos = position;
  node.rot = heading;
  node.actionDefID = actionDefId;
  queuedActionUpdateNode_ = std::move(node);
}

void AvatarXtHandler::ProcessCachedActionNode(const Engine::Vector3& position) {
  if (!queuedActionUpdateNode_) return;
  queuedActionUpdateNode_->pos = position;
  queuedAvatarUpdateNodes_.push_back(std::move(*queuedActionUpdateNode_));
  // A moved-from optional still counts as holding a value. Without this reset the next arrival
  // would queue the emptied node again.
  queuedActionUpdateNode_.reset();
}

void AvatarXtHandler::QueueSlideActionUpdateNode(const std::string& actionDefId) {
  Append(AvatarUpdateType::SlideAction, Engine::Vector3(), 0).actionDefID = actionDefId;
}

AvatarUpdateNode& AvatarXtHandler::AppendTrip(AvatarUpdateType type, const Engine::Vector3& start, int32_t startHeading,
                                              const Engine::Vector3& destination, int32_t destinationHeading) {
  AvatarUpdateNode& node = Append(type, start, startHeading);
  node.destPos = destination;
  node.destRot = destinationHeading;
  return node;
}

void AvatarXtHandler::QueueSlideUpdateNode(const Engine::Vector3& start, int32_t startHeading,
                                           const Engine::Vector3& destination, int32_t destinationHeading,
                                           const std::string& slideId) {
  AppendTrip(AvatarUpdateType::Slide, start, startHeading, destination, destinationHeading).slideID = slideId;
}

void AvatarXtHandler::QueueTeleporterUpdateNode(const Engine::Vector3& start, int32_t startHeading,
                                                const Engine::Vector3& destination, int32_t destinationHeading,
                                                const std::string& teleporterId) {
  AppendTrip(AvatarUpdateType::Teleporter, start, startHeading, destination, destinationHeading).teleporterID =
      teleporterId;
}

// Drops the held action as well as the queue, so it cannot surface at a later arrival. The flush
// time stays, so clearing does not let the next flush go out early.
void AvatarXtHandler::ClearAvatarUpdateQueue() {
  queuedAvatarUpdateNodes_.clear();
  queuedActionUpdateNode_.reset();
}

void AvatarXtHandler::Update() {
  // Returning here leaves the queue intact: nodes gathered while disconnected or loading go out on
  // a later call unless they are cleared first.
  if (!NetworkManager::IsConnected() || CoreLoadingManager::IsLoading()) return;
  if (queuedAvatarUpdateNodes_.empty()) return;
  const float now = Engine::Time::time();
  // After a flush at 10.0 a call at 10.2 waits and one at 10.25 sends. The starting value is the
  // lowest float, which adding 0.25 does not change, so the first flush passes.
  if (now < lastSentUpdateTime_ + UPDATEMININTERVAL) return;
  for (const AvatarUpdateNode& node : queuedAvatarUpdateNodes_) {
    // BuildParams resizes the shared list for each node, so a five-field move after a ten-field
    // slide carries none of the slide's fields.
    node.BuildParams(flushParams_);
    NetworkManager::MakeRequest("au", flushParams_, true, false, true, false);
  }
  lastSentUpdateTime_ = now;
  queuedAvatarUpdateNodes_.clear();
}

void AvatarXtHandler::ResetForTesting() {
  ClearAvatarUpdateQueue();
  lastSentUpdateTime_ = std::numeric_limits<float>::lowest();
}

// --- senders ---

void AvatarXtHandler::Send(const char* cmd, std::vector<std::string> params, bool signedRequest) {
  // The senders below share these routing flags; the signature is the one thing that varies.
  // Movement nodes do not pass through here, as Update calls MakeRequest itself.
  NetworkManager::MakeRequest(cmd, std::move(params), true, false, true, signedRequest);
}

void AvatarXtHandler::RequestAvatarSetNameBar(const NameBadgeData& badge) { Send("asn", badge.getParamArray(), true); }

void AvatarXtHandler::RequestAvatarSetBuddyCard(const BuddyCardData& card) { Send("asb", card.getParamArray(), true); }

void AvatarXtHandler::RequestAvatarGet(const std::string& userName, bool isSearch) {
  if (userName.empty()) {
    Dbg::Report("RequestAvatarGet username was empty stackTrace=" + Engine::StackTrace::Current());
    return;
  }
  Send("ag", {userName, Flag(isSearch)}, false);
}

void AvatarXtHandler::RequestAvatarData(const AvatarInfo& avatar, AvatarDataItemListRequest itemList) {
  const auto owner = avatar.userInfo();
  // An avatar without an owner record still sends three fields, the first of them empty, so the
  // inventory id and the list kind keep their positions.
  Send("ad", {owner ? owner->userName() : std::string(), Id(avatar.invId), Id(static_cast<int32_t>(itemList))}, false);
}

void AvatarXtHandler::RequestSwitchAvatar(int32_t avatarInvId) { Send("as", {Id(avatarInvId)}, false); }

void AvatarXtHandler::RequestPaint() {
  const auto me = UserInfo::Me::User();
  const AvatarInfo* avatar = me ? me->CurrentAvInfo.get() : nullptr;
  if (!avatar) {
    Dbg::LogError("RequestPaint: the local player has no current avatar");
    return;
  }
  Send("ap",
       {avatar->colorBody1DefID(), avatar->colorBody2DefID(), avatar->colorPatternDefID(), avatar->colorEyeDefID(),
        avatar->patternDefID(), avatar->eyeDefID(), Flag(avatar->hasEyelashes()), "0",
        Id(avatar->ExtraAvatarOptions())},
       false);
}

void AvatarXtHandler::RequestCustomize(const AvatarCustomizeRequestMessage& request) {
  RequestCustomize(request.ToXtRequest());
}

void AvatarXtHandler::RequestCustomize(std::vector<std::string> customizeParams) {
  Send("az", std::move(customizeParams), false);
}

void AvatarXtHandler::RequestAvatarAdd(const std::string& avatarDefId, const std::string& namePart1,
                                       const std::string& namePart2, const std::string& namePart3, bool useToken,
                                       int32_t invId) {
  // The wire order differs from the argument order: the three name parts come first, then the
  // avatar def id.
  Send("ab", {namePart1, namePart2, namePart3, avatarDefId, Flag(useToken), Id(invId)}, true);
}

void AvatarXtHandler::RequestAvatarRename(int32_t avatarInvId, const std::string& namePart1,
                                          const std::string& namePart2, const std::string& namePart3) {
  Send("arn", {Id(avatarInvId), namePart1, namePart2, namePart3}, false);
}

// Ids 7 and 9 give the parameters "2" and "7%9". An empty list is still sent, as "0" and an empty
// text.
void AvatarXtHandler::RequestAvatarRecycle(const std::vector<int32_t>& invIds) {
  std::string joined;
  for (size_t i = 0; i < invIds.size(); ++i) {
    if (i > 0) joined += '%';
    joined += Id(invIds[i]);
  }
  Send("ak", {Id(static_cast<int32_t>(invIds.size())), joined}, false);
}

void AvatarXtHandler::RequestAvatarFastPass(const CreateAccountInfo& choices) {
  Send("afp", choices.ChoiceFields(), false);
}

void AvatarXtHandler::RequestAvatarFlight(bool isFlying) { Send("afl", {Flag(isFlying)}, false); }

void AvatarXtHandler::RequestUseItem(const InventoryItemInfo& item) {
  Send("aiu", {Id(item.invId), ItemTypeText(item)}, true);
}

void AvatarXtHandler::RequestSetItemMetaData(InventoryItemInfo& item, const std::string& key, const std::string& value,
                                             bool sendToRoom) {
  // The local item changes before the request goes out and is not rolled back here, so it holds
  // the new value whatever becomes of the request.
  item.SetMetaData(key, value);
  Send("aim", {Id(item.invId), ItemTypeText(item), key, value, Flag(sendToRoom)}, false);
}

// Writes three leading fields, three per source (id, key, type) and the room flag. Two sources,
// the first with id 5 and key "k", the second null and without a key, give a count of "2", then
// "5", "k", the type, "-1", an empty key, "-1": ten fields in all. Keys beyond the last source are
// ignored.
void AvatarXtHandler::RequestComposeItemMetaData(const std::vector<const InventoryItemInfo*>& sourceItems,
                                                 const InventoryItemInfo& destinationItem,
                                                 const std::vector<std::string>& keys, bool sendToRoom) {
  std::vector<std::string> params = {Id(destinationItem.invId), ItemTypeText(destinationItem),
                                     Id(static_cast<int32_t>(sourceItems.size()))};
  for (size_t i = 0; i < sourceItems.size(); ++i) {
    const InventoryItemInfo* source = sourceItems[i];
    params.push_back(source ? Id(source->invId) : "-1");
    // A short key list yields empty texts instead of reading past its end, and each source keeps
    // its three fields.
    params.push_back(i < keys.size() ? keys[i] : std::string());
    params.push_back(source ? ItemTypeText(*source) : "-1");
  }
  params.emplace_back(Flag(sendToRoom));
  Send("aicm", std::move(params), false);
}

void AvatarXtHandler::RequestPetToAvatar(const InventoryItemInfo& item) {
  // The def id is already text and goes out as it stands; an item without a def sends an empty
  // one.
  Send("apa", {Id(item.invId), item.def ? item.def->defID : std::string()}, false);
}
