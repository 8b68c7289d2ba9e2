/*
 * Carries out a server hop in two steps: one starts it, the other finishes it when the switch
 * event arrives.
 */
#include "net/handlers/NodeHopHandler.h"

#include "core/CoreLoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "net/wire/XtReader.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/NetworkEventID.h"
#include "world/RoomManager.h"

namespace Xt {

void NodeHopHandler::HandleNodeHopDrainGo(const std::shared_ptr<const std::vector<std::string>>& data) {
  std::string address = XtReader(data, 2).ReadString();
  CoreMessageManager::AddListener(NetworkEventID::OnSwitchServer, &NodeHopHandler::OnSwitchServer);
  // The callback may outlive this call, so it owns the address. The manager is fetched only when
  // it runs; if there is none, no switch happens.
  CoreLoadingManager::ShowProgressScreen([address = std::move(address)] {
    if (NetworkManager* network = NetworkManager::instance()) network->SwitchServer(address);
  });
}

void NodeHopHandler::OnSwitchServer(Message&) {
  // Without this, a later switch event would load the level again.
  CoreMessageManager::RemoveListener(NetworkEventID::OnSwitchServer, &NodeHopHandler::OnSwitchServer);
  RoomManager::LoadLevel(kDefaultWorldLevel);
}

}  // namespace Xt
