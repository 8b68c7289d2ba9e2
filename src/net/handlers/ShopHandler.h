#pragma once
// Handler of the store answers. "$cx" and "$bb" post the payload under their network key and,
// on success, each new balance as "Network.cu" (after the payload); "$is" and "ess" post under
// their keys; "$sc" hands the payload to the shop manager, which applies it, and posts it by type.
#include <memory>

class BundleBuyMessage;
class CurrencyExchangeMessage;
class ExchangeShopStatusMessage;
class InventorySizeMessage;
class ShoppingCartPurchaseMessage;

namespace Xt {

class ShopHandler {
 public:
  static void HandleCurrencyExchange(const std::shared_ptr<CurrencyExchangeMessage>& message);
  static void HandleBundleBuy(const std::shared_ptr<BundleBuyMessage>& message);
  static void HandleInventorySizeUpdate(const std::shared_ptr<InventorySizeMessage>& message);
  static void HandleExchangeShopStatusMessage(const std::shared_ptr<ExchangeShopStatusMessage>& message);
  static void HandleShoppingCartPurchase(const std::shared_ptr<ShoppingCartPurchaseMessage>& message);
};

}  // namespace Xt
