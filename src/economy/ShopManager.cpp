/*
 * Applies two kinds of network reply to the local player's data: finished cart purchases and new
 * inventory sizes. OnShoppingCartPurchase is static and needs no started manager, while size
 * updates are listened for from MStart until MOnDestroy. The listening_ flag pairs the AddListener
 * with one RemoveListener, whether MOnDestroy or the destructor comes first.
 */
#include "economy/ShopManager.h"

#include <map>
#include <memory>
#include <string>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/defs/PurchasableDef.h"
#include "model/UserInfoMe.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/ads/InventorySizeMessage.h"
#include "net/replies/store/StoreMessages.h"
#include "util/InvariantNumber.h"

void ShopManager::OnShoppingCartPurchase(const ShoppingCartPurchaseMessage& message) {
  if (!message.purchaseSuccessful) return;
  for (const auto& update : message.newCurrencyValues) UserInfo::Me::UpdateCurrency(update.newValue, update.type);
  for (const auto& item : message.itemData) {
    auto def = std::dynamic_pointer_cast<PurchasableDef>(item.itemDef);
    // An item whose def is missing or not purchasable is logged and skipped; the rest of the cart
    // is still added.
    if (!def) {
      Dbg::LogError("ShopManager: bought item " + Invariant::ToString(item.invId) + " has no known def");
      continue;
    }
    // Stays empty when the item carries no custom data, so AddItemToInventory gets a map either
    // way.
    std::map<int32_t, std::string> customData;
    if (item.customData)
      for (const auto& [key, value] : *item.customData) customData[key] = value;
    UserInfo::Me::AddItemToInventory(def, item.colorIndex, item.invId, false, customData);
  }
}

ShopManager::~ShopManager() {
  // Covers an object destroyed without MOnDestroy: the bus must not keep a pointer to it.
  if (listening_) CoreMessageManager::RemoveListener(NetworkEventID::OnInventorySizeUpdate, this, &ShopManager::OnInventorySize);
}

void ShopManager::MStart() {
  SingletonManagerBase::MStart();
  // A second start must not register the handler again.
  if (listening_) return;
  listening_ = true;
  CoreMessageManager::AddListener(NetworkEventID::OnInventorySizeUpdate, this, &ShopManager::OnInventorySize);
}

void ShopManager::MOnDestroy() {
  SingletonManagerBase::MOnDestroy();
  if (!listening_) return;
  listening_ = false;
  CoreMessageManager::RemoveListener(NetworkEventID::OnInventorySizeUpdate, this, &ShopManager::OnInventorySize);
}

void ShopManager::OnInventorySize(InventorySizeMessage& message) {
  using Me = UserInfo::Me;
  const int32_t size = message.NewInventorySize;
  switch (message.InventoryType) {
    case InventoryType::DenAccessory: Me::MaxDenItems = size; break;
    case InventoryType::Pet: Me::MaxPets = size; break;
    case InventoryType::AvatarAccessory: Me::MaxClothingItems = size; break;
    case InventoryType::DenRoom: Me::MaxDenRooms = size; break;
    case InventoryType::Avatar: Me::MaxAvatars = size; break;
    case InventoryType::DenAudio: Me::MaxDenAudio = size; break;
    case InventoryType::Potion: Me::MaxPotions = size; break;
    default: break;
  }
  CoreMessageManager::SendMessage("OnInventorySizeUpdated");
}
