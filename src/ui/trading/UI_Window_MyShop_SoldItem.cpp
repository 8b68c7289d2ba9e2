/*
 * Records each sale in `shown`, then queues the receipt window by its id.
 */
#include "ui/trading/UI_Window_MyShop_SoldItem.h"

#include "net/replies/den/DenStoreMessages.h"
#include "ui/framework/KVRTWindowManager.h"

void UI_Window_MyShop_SoldItem::QueueWindow(std::shared_ptr<DenStoreBuyMessage> sale) {
  shown.push_back(sale);
  KVRTWindowManager::QueueWindow(_windowId, nullptr);
}
