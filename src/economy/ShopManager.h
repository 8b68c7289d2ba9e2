#pragma once
// The shop manager: a successful cart checkout ("$sc", called by its reply handler) sets each new
// balance, then adds each bought item to the local inventory (not worn; custom data as
// "customData<key>" metadata); a failed checkout changes nothing. Once started it also applies
// "Network.$is": the new size becomes the cap of its inventory kind (no cap for pet clothing and
// other kinds), and "OnInventorySizeUpdated" is sent in every case.
#include "core/SingletonManagerBase.h"

class InventorySizeMessage;
class ShoppingCartPurchaseMessage;

class ShopManager : public SingletonManagerBase<ShopManager> {
  KVRT_TYPE(ShopManager, SingletonManagerBase<ShopManager>, "ShopManager")

 public:
  ShopManager() = default;
  ShopManager(const ShopManager& other) : SingletonManagerBase(other) {}
  ~ShopManager() override;

  static void OnShoppingCartPurchase(const ShoppingCartPurchaseMessage& message);
  void OnInventorySize(InventorySizeMessage& message);

  void MStart() override;
  void MOnDestroy() override;

 private:
  bool listening_ = false;
};
