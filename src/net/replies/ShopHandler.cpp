/*
 * Posts the parsed inventory size on the message bus with the untagged send; the pointer is
 * dereferenced, so it must not be null.
 */
#include "net/replies/ShopHandler.h"

#include "core/messaging/CoreMessageManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/ads/InventorySizeMessage.h"

namespace Xt {

void ShopHandler::HandleInventorySizeUpdate(const std::shared_ptr<InventorySizeMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnInventorySizeUpdate, *message);
}

}  // namespace Xt
