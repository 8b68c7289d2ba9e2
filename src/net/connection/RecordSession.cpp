#include "model/RecordSession.h"

#include "net/connection/ABTestManager.h"
#include "net/connection/AccountListManager.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/RealServerManager.h"

void RecordSession::SetSessionID(int32_t id) { NetworkManager::SetSessionID(id); }

bool RecordSession::ConnectedToProduction() {
  const NetworkManager* network = NetworkManager::instance();
  return network && network->IsProd();
}

void RecordSession::SetAvailableABTests(const std::vector<std::shared_ptr<BaseDef>>& tests) {
  ABTestManager::SetAvailableABTests(tests);
}

bool RecordSession::ServerManagerReady() { return RealServerManager::instance() != nullptr; }

void RecordSession::SaveAvatarInfo(const std::string& userName) { AccountListManager::SaveAvatarInfo(userName); }
