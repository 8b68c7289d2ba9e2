#pragma once
// The shop manager's part in a cart checkout, least form: a successful "$sc" sets each new
// balance, then adds each bought item to the local inventory (not worn; custom data as
// "customData<key>" metadata). A failed checkout changes nothing.
class ShoppingCartPurchaseMessage;

class ShopManager {
 public:
  static void OnShoppingCartPurchase(const ShoppingCartPurchaseMessage& message);
};
