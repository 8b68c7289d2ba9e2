#pragma once
// One listing of a player's den shop found by the shop explorer: listing id, the item's def id
// and purchasable def (looked up when the listing is made), the seller and whether the seller's
// name is approved, the price, the listing time and, once SetInfo has run, the item's record with
// its den shop entry. A listing expires the hours of the global value "74076" after it was
// listed, 72 without that value.
#include <cstdint>
#include <memory>
#include <string>

#include "data/defs/PurchasableEnums.h"
#include "util/DateTime.h"

class DenStoreItemEntry;
class InventoryItemInfo;
class PurchasableDef;

class MyShopExplorerItem {
 public:
  static constexpr int32_t kDefaultListingHours = 72;

  MyShopExplorerItem(int32_t id, std::string defId, std::string username, bool moderatedUsername, int32_t price,
                     CurrencyType currencyType, DateTime listedTime);

  // Stores the record and makes the den shop entry of the def's item type, currency and price.
  void SetInfo(std::shared_ptr<InventoryItemInfo> info);
  DateTime Expiration() const;

  int32_t Id = 0;
  std::string DefID;
  std::shared_ptr<PurchasableDef> Def;
  std::string Username;
  bool ModeratedUsername = false;
  int32_t Price = 0;
  CurrencyType CurrencyEType = CurrencyType::Gems;
  DateTime ListedTime;
  std::shared_ptr<InventoryItemInfo> Info;
  std::shared_ptr<DenStoreItemEntry> DenStoreEntry;
};
