/*
 * Relays shop explorer payloads to CoreMessageManager. The item status goes out through the
 * overload without a key, while groups, items and removals each name a NetworkEventID, so a
 * listener has to subscribe in the matching way. Each message must be non-null.
 */
#include "net/handlers/explorer/MyShopExplorerHandler.h"

#include "core/messaging/CoreMessageManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/explorer/MyShopExplorerMessages.h"

namespace Xt {

void MyShopExplorerHandler::HandleGetMSEItemStatus(const std::shared_ptr<MyShopGetItemStatusMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}

void MyShopExplorerHandler::HandleGetMSEGroups(const std::shared_ptr<MyShopGetGroupsMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnGetMSEGroups, *message);
}

void MyShopExplorerHandler::HandleGetMSEItems(const std::shared_ptr<MyShopGetItemsMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnGetMSEItems, *message);
}

void MyShopExplorerHandler::HandleRemoveMSEItems(const std::shared_ptr<MyShopRemoveItemsDenEditMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnRemoveMSEItems, *message);
}

}  // namespace Xt
