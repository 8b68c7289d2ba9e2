/*
 * Holds one shop listing, built either from given values or from a reply, and answers questions
 * about its item through Info and that record's def. Either link may be missing, so the accessors
 * test them and fall back to 0, an empty string, null or false.
 */
#include "net/replies/den/DenStoreItemEntry.h"

#include <utility>

#include "data/defs/PurchasableDef.h"
#include "model/InventoryItemInfo.h"
#include "net/wire/XtReader.h"

DenStoreItemEntry::DenStoreItemEntry(std::shared_ptr<InventoryItemInfo> item, InventoryType itemType,
                                     ::CurrencyType currencyType, int32_t cost)
    : CurrencyType(currencyType), Cost(cost), ItemType(itemType), Info(std::move(item)) {}

// ItemType must be read before the record, since it selects how the record is parsed.
// AddItemToExplorer is not on the wire and stays false.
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

// Works with any def, while the localized name and the flags need a PurchasableDef.
std::string DenStoreItemEntry::itemDefID() const { return Info && Info->def ? Info->def->defID : std::string(); }

std::string DenStoreItemEntry::itemDefName() const {
  return Info && Info->def ? Info->def->defName : std::string();
}

std::string DenStoreItemEntry::localizedItemNameDefID() const {
  const auto def = sharedPurchasableDef();
  return def ? def->localizedNameID : std::string();
}

// Shared by the flag getters below; false can therefore also mean that there is no purchasable
// def.
bool DenStoreItemEntry::DefFlag(bool (PurchasableDef::*flag)() const) const {
  const auto def = sharedPurchasableDef();
  // shared_ptr has no ->* operator, hence get(); the local def keeps the object alive during the
  // call.
  return def && (def.get()->*flag)();
}

bool DenStoreItemEntry::isMemberOnly() const { return DefFlag(&PurchasableDef::isMemberOnly); }
bool DenStoreItemEntry::isRare() const { return DefFlag(&PurchasableDef::isRare); }
bool DenStoreItemEntry::isAlpha() const { return DefFlag(&PurchasableDef::isAlpha); }
bool DenStoreItemEntry::isDino() const { return DefFlag(&PurchasableDef::isDino); }
bool DenStoreItemEntry::canTrade() const { return DefFlag(&PurchasableDef::canTrade); }
bool DenStoreItemEntry::canRecycle() const { return DefFlag(&PurchasableDef::canRecycle); }
