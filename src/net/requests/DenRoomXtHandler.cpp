#include "net/requests/DenRoomXtHandler.h"

#include "core/messaging/CoreMessageManager.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/requests/DenJoinRequestedMessage.h"
#include "util/InvariantNumber.h"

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
  DEN_PREVIEW_ROOM_DEF_ID = denDefId;
  NetworkManager::MakeRequest("drp", {Invariant::ToString(denDefId)}, true, false, true, false);
}
