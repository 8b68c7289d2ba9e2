/*
 * Sends the parameterless pack hideout requests. A join also posts a local message straight after
 * sending, without waiting for a reply or checking the send result, so listeners learn of the
 * request, not of a completed join.
 */
#include "net/requests/HideoutXtHandler.h"

#include "core/messaging/CoreMessageManager.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/requests/HideoutJoinRequestedMessage.h"

void HideoutXtHandler::RequestJoinPackHideout() {
  NetworkManager::MakeRequest("hj", {}, true, false, true, false);
  CoreMessageManager::SendMessage(NetworkEventID::HideoutJoinRequest, HideoutJoinRequestedMessage());
}

void HideoutXtHandler::RequestColorCloudUse() { NetworkManager::MakeRequest("dccu"); }

void HideoutXtHandler::RequestColorCloudPaint() { NetworkManager::MakeRequest("dccp"); }
