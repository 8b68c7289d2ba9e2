/*
 * Sends the room requests through one local Send and keeps the pending join in two static fields,
 * a room name and a kind. A join by name sets the name, sends "rj" and then posts a notice; den
 * and hideout joins made elsewhere reach the same fields through the listeners that Init adds. The
 * name alone decides whether a join counts as pending. Until it is cleared, further joins by name
 * are dropped unless they are node switches.
 */
#include "net/requests/RoomXtHandler.h"

#include <algorithm>
#include <utility>

#include "core/messaging/CoreMessageManager.h"
#include "data/defs/LevelDef.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/requests/DenJoinRequestedMessage.h"
#include "net/requests/HideoutJoinRequestedMessage.h"
#include "net/requests/RoomJoinRequestedMessage.h"
#include "util/InvariantNumber.h"

namespace {

void Send(std::string_view cmd, NetworkManager::Params params = {}, bool signed_ = false) {
  NetworkManager::MakeRequest(cmd, std::move(params), true, false, true, signed_);
}

// The values 1, true and "x" give "1%True%x". An empty list gives an empty text, which is still
// sent as a parameter.
std::string Joined(std::initializer_list<RoomEventValue> values) {
  std::string out;
  for (const RoomEventValue& value : values) {
    // Compares addresses, not contents, to find the first element, so a later value equal to the
    // first still gets its separator.
    if (&value != values.begin()) out += '%';
    out += value.Text();
  }
  return out;
}

void OnDenJoinRequested(DenJoinRequestedMessage& message) {
  // Storing the den's room name makes IsJoinPending true, so a world join asked for meanwhile is
  // dropped.
  RoomXtHandler::joinRoomName = message.DenRoomName;
  RoomXtHandler::roomJoinType = RoomJoinType::Den;
}

// Only the kind is recorded; the room name stays as it was.
void OnHideoutJoinRequested(HideoutJoinRequestedMessage&) { RoomXtHandler::roomJoinType = RoomJoinType::Hideout; }

}  // namespace

void RoomXtHandler::Init() {
  ++inits_;
  ClearPendingJoin();
  // Removing first lets Init run again without leaving a second registration of the same function.
  // The event and function must match those added below.
  CoreMessageManager::RemoveListener<DenJoinRequestedMessage>(NetworkEventID::OnDenJoinRequest, &OnDenJoinRequested);
  CoreMessageManager::RemoveListener<HideoutJoinRequestedMessage>(NetworkEventID::HideoutJoinRequest,
                                                                  &OnHideoutJoinRequested);
  CoreMessageManager::AddListener<DenJoinRequestedMessage>(NetworkEventID::OnDenJoinRequest, &OnDenJoinRequested);
  CoreMessageManager::AddListener<HideoutJoinRequestedMessage>(NetworkEventID::HideoutJoinRequest,
                                                               &OnHideoutJoinRequested);
}

void RoomXtHandler::ClearPendingJoin() {
  joinRoomName.clear();
  roomJoinType = RoomJoinType::None;
}

void RoomXtHandler::RequestJoinRoom(const std::string& roomName, bool isNodeSwitch, bool fromBuddyCard) {
  // With "a.b#3" pending, a request for "c.d#3" returns here with nothing sent or posted; as a
  // node switch it goes on and replaces the pending name.
  if (!joinRoomName.empty() && !isNodeSwitch) return;
  // Set before the notice is posted, so its listeners already see this join as pending. The kind
  // is not touched here.
  joinRoomName = roomName;
  Send("rj", {roomName, fromBuddyCard ? "1" : "0"});
  CoreMessageManager::SendMessage(NetworkEventID::OnJoinRoomRequest,
                                  RoomJoinRequestedMessage(roomName, isNodeSwitch, fromBuddyCard));
}

void RoomXtHandler::RequestJoinRoom(const LevelDef& level, bool fromBuddyCard) {
  RequestJoinRoom(RoomNameOfLevel(level), false, fromBuddyCard);
}

std::string RoomXtHandler::RoomNameOfLevel(const LevelDef& level) {
  std::string name = level.defName;
  // Done before the suffix is added, so only slashes of the level's own name are replaced, never
  // characters of a user name.
  std::replace(name.begin(), name.end(), '/', '.');
  // A tutorial room is named after the user and carries no shard, so each user gets a separate
  // one; other levels are shared by those on the same shard.
  if (level.levelType == ELevelType::TUTORIAL) return name + "|tutorial" + UserInfo::Me::UserName();
  return name + "#" + Invariant::ToString(UserInfo::Me::Shard);
}

void RoomXtHandler::RequestJoinTopLevelRoom() { Send("rjtl"); }
void RoomXtHandler::RequestJoinPreviousRoom() { Send("rjp"); }
void RoomXtHandler::RequestRoomJoinTutorial() { Send("rjt"); }
void RoomXtHandler::RequestMoreShards() { Send("rm"); }
void RoomXtHandler::RequestWishingWellStatus() { Send("wp"); }

void RoomXtHandler::RequestRoomItemUse(std::string_view itemUUID) { Send("riu", {std::string(itemUUID)}, true); }

void RoomXtHandler::RequestRoomObjectUse(std::string_view objectId, std::initializer_list<RoomEventValue> values) {
  // The values always take one parameter after the object id, however many there are.
  Send("rou", {std::string(objectId), Joined(values)});
}

void RoomXtHandler::TriggerEvent(std::string_view eventDefId, std::initializer_list<RoomEventValue> values) {
  Send("re", {std::string(eventDefId), Joined(values)}, true);
}

void RoomXtHandler::RequestRoomPaintseedTreeAvailable(std::string_view levelDefId) {
  Send("rpta", {std::string(levelDefId)});
}
void RoomXtHandler::RequestRoomPaintseedTreeUse(std::string_view levelDefId) { Send("rptu", {std::string(levelDefId)}); }
void RoomXtHandler::RequestRoomPaintseedTreeReset_DEBUG(std::string_view levelDefId) {
  Send("rptrDEBUG", {std::string(levelDefId)});
}
void RoomXtHandler::RequestRoomDailyInteractableAvailable(std::string_view interactableDefId) {
  Send("rdia", {std::string(interactableDefId)});
}
void RoomXtHandler::RequestRoomDailyInteractableUse(std::string_view interactableDefId) {
  Send("rdiu", {std::string(interactableDefId)});
}
void RoomXtHandler::RequestRoomDailyInteractableReset_DEBUG(std::string_view interactableDefId) {
  Send("rdirdbg", {std::string(interactableDefId)});
}
void RoomXtHandler::RequestRoomObjectTriggerSpawn_DEBUG(std::string_view roomObjectDefId) {
  Send("ripuDEBUG", {std::string(roomObjectDefId)});
}
void RoomXtHandler::RequestRoomObjectPhantomWave_DEBUG(bool completeWave, int32_t waveIndex) {
  // Booleans sent directly go as "1" or "0", unlike those passed as a RoomEventValue, which read
  // "True" or "False".
  Send("ropwDEBUG", {completeWave ? "1" : "0", Invariant::ToString(waveIndex)});
}
