/*
 * Sends the den room commands and keeps the client's own picture of the den in step with them. The
 * order around a send matters: the joins post their message after it, while the preview, the den
 * change and the eco credits set local values before it, and the state changes update the item
 * records first. Only RequestDenPrivacySet makes its local change depend on the result of the
 * send.
 */
#include "net/requests/DenRoomXtHandler.h"

#include <string_view>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "model/DenAccessoryInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "util/core/CoreDateUtils.h"
#include "net/NetDens.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/requests/DenJoinRequestedMessage.h"
#include "util/InvariantNumber.h"

// The wire order is not the argument order: the language flag goes before the invisible flag, and
// the portal id comes last. The message is posted whatever MakeRequest returns.
void DenRoomXtHandler::RequestJoinDen(const std::string& roomName, int32_t portalId, bool forceInvisible,
                                      bool confirmLanguageChange) {
  NetworkManager::MakeRequest("dj",
                              {roomName, confirmLanguageChange ? "1" : "0", forceInvisible ? "1" : "0",
                               Invariant::ToString(portalId)},
                              true, false, true, false);
  CoreMessageManager::SendMessage(NetworkEventID::OnDenJoinRequest, DenJoinRequestedMessage(roomName));
}

void DenRoomXtHandler::RequestJoinDenByUserName(const std::string& userName, int32_t portalId, bool forceInvisible,
                                                bool confirmLanguageChange) {
  RequestJoinDen("den" + userName, portalId, forceInvisible, confirmLanguageChange);
}

void DenRoomXtHandler::RequestDenPreview(int32_t denDefId) {
  // Set before the send, so it already names this den when an answer is handled.
  DEN_PREVIEW_ROOM_DEF_ID = denDefId;
  NetworkManager::MakeRequest("drp", {Invariant::ToString(denDefId)}, true, false, true, false);
}

namespace {

// Passes on the result of MakeRequest, which RequestDenPrivacySet needs; the other callers drop
// it.
bool SendWorld(std::string_view cmd, std::vector<std::string> params) {
  return NetworkManager::MakeRequest(cmd, std::move(params), true, false, true, false);
}

const char* Flag(bool value) { return value ? "1" : "0"; }

}  // namespace

void DenRoomXtHandler::RequestEpicDenList() { SendWorld("dh", {}); }

void DenRoomXtHandler::RequestJoinEpicDen(const std::string& userName) {
  SendWorld("dhj", {userName});
  // The prefix is for the message alone: for "bob" the request carries "bob" and the message
  // "epicDenbob".
  CoreMessageManager::SendMessage(NetworkEventID::OnDenJoinRequest, DenJoinRequestedMessage("epicDen" + userName));
}

void DenRoomXtHandler::ClearHotspotState(const std::string& locationDefId) { SendWorld("dos", {"1", locationDefId, "0"}); }

void DenRoomXtHandler::SetHotspotState(const std::string& locationDefId, int32_t invId) {
  SendWorld("dos", {"1", locationDefId, Invariant::ToString(invId)});
}

// Location "a" with id 5 gives "1", "a", "5", just as SetHotspotState does; an id of 0 empties
// that location. An empty list is still sent, as the count "0".
void DenRoomXtHandler::SetHotspotStates(const std::vector<std::pair<std::string, int32_t>>& locationToInvId) {
  std::vector<std::string> params{Invariant::ToString(static_cast<int32_t>(locationToInvId.size()))};
  for (const auto& [location, invId] : locationToInvId) {
    params.push_back(location);
    params.push_back(Invariant::ToString(invId));
  }
  SendWorld("dos", std::move(params));
}

void DenRoomXtHandler::RequestDenStateChanges(const std::vector<std::shared_ptr<DenItemState>>& states) {
  if (states.empty()) {
    Dbg::LogError("*** Ignoring attempt to send denState message to server with no changes!");
    return;
  }
  std::vector<std::string> params;
  // Capacity only: three states reserve 32 places, and the list would still grow if they needed
  // more.
  params.reserve(1 + states.size() * 10 + 1);
  params.push_back(Invariant::ToString(static_cast<int32_t>(states.size())));
  // May be null. The states are then still sent and the records still told of their placement;
  // only the move within the player's list is skipped.
  const auto me = UserInfo::Me::User();
  for (const auto& state : states) {
    NetDens::AddToRequest(*state, params);
    const auto& record = NetDens::StateRecord(*state);
    // A state without a record has already been added to the request, so the count above stays
    // right; only the local update is skipped.
    if (!record) continue;
    // Taking the record out and adding it again moves it to the end. It is added only if the
    // removal succeeded, so an item the player does not hold is not slipped into the inventory.
    if (me && me->RemoveItemRecord(InventoryType::DenAccessory, record.get())) me->AddDenAccessory(record);
    if (NetDens::StateInUse(*state)) record->OnPlacedInDen();
    else record->OnRemovedFromDen();
  }
  NetworkManager::MakeRequest("ds", std::move(params), true, false, true, true);
}

void DenRoomXtHandler::UpdateDenStateForItem(const DenItem& item) {
  NetDens::SendItemStateChange(item);
}

void DenRoomXtHandler::RequestPetAssign(const std::vector<std::shared_ptr<DenAssignedPetItemState>>& states) {
  // Unlike RequestDenStateChanges, an empty list is not held back: it goes out as the count "0".
  std::vector<std::string> params{Invariant::ToString(static_cast<int32_t>(states.size()))};
  for (const auto& state : states) NetDens::AddToRequest(*state, params);
  SendWorld("dda", std::move(params));
}

void DenRoomXtHandler::RequestChangeDen(int32_t denRoomInvId) {
  // Marked before the send, so the den manager is already in that state when an answer is handled.
  NetDens::MarkChangingDen();
  SendWorld("dc", {Invariant::ToString(denRoomInvId)});
}

void DenRoomXtHandler::RequestDenLockGet(const std::string& userName) { SendWorld("dpg", {userName}); }

void DenRoomXtHandler::RequestDenPrivacySet(PrivacySetting privacy) {
  // No reply confirms the change: a refused request must not show a privacy the server lacks.
  if (SendWorld("dps", {Invariant::ToString(static_cast<int32_t>(privacy))})) UserInfo::Me::DenPrivacy = privacy;
}

void DenRoomXtHandler::SetDenAudio(int32_t invId) { SendWorld("dms", {Invariant::ToString(invId)}); }
// Shares the command of SetDenAudio; the id "0" stands for no audio.
void DenRoomXtHandler::ClearDenAudio() { SendWorld("dms", {"0"}); }

void DenRoomXtHandler::RequestPetPerchRemove(const std::string& userName, bool selectNewPerch,
                                             bool excludePreviousPerch) {
  SendWorld("ddr", {userName, Flag(selectNewPerch), Flag(excludePreviousPerch)});
}

void DenRoomXtHandler::RedeemEcoCredits() {
  UserInfo::Me::UnredeemedEcoCredits = 0;
  UserInfo::Me::LastEcoCreditUpdate = CoreDateUtils::Now();
  SendWorld("dEr", {});
}
