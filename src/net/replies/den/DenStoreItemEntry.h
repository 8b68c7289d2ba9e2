#pragma once
// One listing of a den shop: the item and its inventory type, the price asked and whether it is
// also offered in the shop explorer. Read from a reply as currency type, cost, inventory type,
// then the item record (InventoryItemInfo::CreateOrGetFromInventory with the two flags: for the
// shop's owner without owner data only the def id and inventory id are on the wire and the entry
// refers to the owner's record). The def-derived properties are empty/false without a record.
#include <cstdint>
#include <memory>
#include <string>

#include "data/defs/PurchasableEnums.h"

class InventoryItemInfo;
class PurchasableDef;
class XtReader;

class DenStoreItemEntry {
 public:
  DenStoreItemEntry(std::shared_ptr<InventoryItemInfo> item, InventoryType itemType, CurrencyType currencyType,
                    int32_t cost);
  DenStoreItemEntry(XtReader& reader, bool isOwner, bool parseOwnerData);

  int32_t GetCost() const { return Cost; }
  bool IsPremium() const { return CurrencyType == ::CurrencyType::Sapphires; }
  // The item's inventory id (0 without a record).
  int32_t InvId() const;

  std::string itemDefID() const;
  std::string itemDefName() const;
  std::string localizedItemNameDefID() const;
  bool isMemberOnly() const;
  bool isRare() const;
  bool isAlpha() const;
  bool isDino() const;
  bool canTrade() const;
  bool canRecycle() const;
  // The item's def when it is a purchasable def.
  std::shared_ptr<PurchasableDef> sharedPurchasableDef() const;

  ::CurrencyType CurrencyType = ::CurrencyType::Gems;
  int32_t Cost = 0;
  InventoryType ItemType = InventoryType::Unknown;
  std::shared_ptr<InventoryItemInfo> Info;
  bool AddItemToExplorer = false;

 private:
  bool DefFlag(bool (PurchasableDef::*flag)() const) const;
};
