/*
 * Turns store answers into bus messages and, where the player's balance changed, into currency
 * updates. The payload types with a success flag are posted whether or not the request succeeded,
 * so listeners can react to a refusal, and the flag only gates the balance updates.
 */
#include "net/handlers/ShopHandler.h"

#include "core/messaging/CoreMessageManager.h"
#include "economy/ShopManager.h"
#include "net/replies/CurrencyUpdate.h"
#include "net/replies/EventParams.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/ads/InventorySizeMessage.h"
#include "net/replies/store/StoreMessages.h"

namespace Xt {

void ShopHandler::HandleCurrencyExchange(const std::shared_ptr<CurrencyExchangeMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnCurrencyExchange, *message);
  // A refused exchange ends here with one message posted; a successful one posts three: the
  // payload, then the first and the second balance.
  if (!message->Success()) return;
  SendCurrencyUpdate(message->CurrencyBalanceOne, message->CurrencyTypeOne);
  SendCurrencyUpdate(message->CurrencyBalanceTwo, message->CurrencyTypeTwo);
}

void ShopHandler::HandleBundleBuy(const std::shared_ptr<BundleBuyMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnBundleBuy, *message);
  if (message->Success()) SendCurrencyUpdate(message->CurrencyBalance(), message->CurrencyType());
}

void ShopHandler::HandleInventorySizeUpdate(const std::shared_ptr<InventorySizeMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnInventorySizeUpdate, *message);
}

void ShopHandler::HandleExchangeShopStatusMessage(const std::shared_ptr<ExchangeShopStatusMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnExchangeShopStatus, *message);
}

void ShopHandler::HandleShoppingCartPurchase(const std::shared_ptr<ShoppingCartPurchaseMessage>& message) {
  // The manager runs before the post, so listeners of the payload find its work already done.
  ShopManager::OnShoppingCartPurchase(*message);
  CoreMessageManager::SendMessage(*message);
}

}  // namespace Xt
