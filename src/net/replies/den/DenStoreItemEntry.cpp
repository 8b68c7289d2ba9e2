#include "net/replies/den/DenStoreItemEntry.h"

#include <utility>

#include "data/defs/PurchasableDef.h"
#include "model/InventoryItemInfo.h"
#include "net/XtReader.h"

DenStoreItemEntry::DenStoreItemEntry(std::shared_ptr<InventoryItemInfo> item, InventoryType itemType,
                                     ::CurrencyType currencyType, int32_t cost)
    : CurrencyType(currencyType), Cost(cost), ItemType(itemType), Info(std::move(item)) {}

DenStoreItemEntry::DenStoreItemEntry(XtReader& reader, bool isOwner, bool parseOwnerData) {
  CurrencyType = reader.ReadEnumInt<::CurrencyType>();
  Cost = reader.ReadInt();
  ItemType = reader.ReadEnumInt<InventoryType>();
  Info = InventoryItemInfo::CreateOrGetFromInventory(ItemType, isOwner, parseOwnerData, reader);
}

int32_t DenStoreItemEntry::InvId() const { return Info ? Info->invId : 0; }

std::shared_ptr<PurchasableDef> DenStoreItemEntry::sharedPurchasableDef() const {
  return Info ? std::dynamic_pointer_cast<PurchasableDef>(Info->def) : nullptr;
}

std::string DenStoreItemEntry::itemDefID() const { return Info && Info->def ? Info->def->defID : std::string(); }

std::string DenStoreItemEntry::itemDefName() const {
  return Info && Info->def ? Info->def->defName : std::string();
}

std::string DenStoreItemEntry::localizedItemNameDefID() const {
  const auto def = sharedPurchasableDef();
  return def ? def->localizedNameID : std::string();
}

bool DenStoreItemEntry::isMemberOnly() const {
  const auto def = sharedPurchasableDef();
  return def && def->isMemberOnly();
}

bool DenStoreItemEntry::isRare() const {
  const auto def = sharedPurchasableDef();
  return def && def->isRare();
}

bool DenStoreItemEntry::isAlpha() const {
  const auto def = sharedPurchasableDef();
  return def && def->isAlpha();
}

bool DenStoreItemEntry::isDino() const {
  const auto def = sharedPurchasableDef();
  return def && def->isDino();
}

bool DenStoreItemEntry::canTrade() const {
  const auto def = sharedPurchasableDef();
  return def && def->canTrade();
}

bool DenStoreItemEntry::canRecycle() const {
  const auto def = sharedPurchasableDef();
  return def && def->canRecycle();
}
