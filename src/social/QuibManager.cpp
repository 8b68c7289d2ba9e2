#include "social/QuibManager.h"

#include "core/messaging/CoreMessageManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/requests/QuibXtHandler.h"

void QuibManager::Start() {
  Stop();
  CoreMessageManager::AddListener(NetworkEventID::OnSfsConnectionLost, &QuibManager::OnConnectionLost);
}

void QuibManager::Stop() {
  CoreMessageManager::RemoveListener(NetworkEventID::OnSfsConnectionLost, &QuibManager::OnConnectionLost);
}

void QuibManager::OnConnectionLost(Message&) { QuibXtHandler::HasRequestedQuibList = false; }
