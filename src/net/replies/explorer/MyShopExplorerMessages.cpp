/*
 * Reads the shop answers strictly in sequence, so every field must be consumed even when its value
 * is not used. The success flag comes first and ends the reading when false, leaving the lists
 * empty. Listings are the intricate case: ReadListing reads the common fields, finds the item type
 * from the def and hands the same reader to ReadListingRecord for the rest.
 */
#include "net/replies/explorer/MyShopExplorerMessages.h"

#include "data/defs/PurchasableDef.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/ItemRecords.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/requests/MyShopExplorerItem.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"

namespace {

// The record of a listing by its def's item type; none for a type without a reader here.
std::shared_ptr<InventoryItemInfo> ReadListingRecord(InventoryType type, const MyShopExplorerItem& item,
                                                     XtReader& reader) {
  // The caller has already read the integer that precedes a record that is not a pet's, so each
  // reader here starts at the record's own fields.
  switch (type) {
    case InventoryType::DenAccessory: {
      auto den = DenAccessoryInfo::FromServer(item.DefID, reader);
      // An unknown den def leaves its fields unread, so the listings after it cannot be found.
      if (!den) throw XtReadError("MyShopGetItemsMessage: den item def " + item.DefID + " has no record");
      return den;
    }
    case InventoryType::Pet:
      return PetInfo::FromServer(reader);
    case InventoryType::AvatarAccessory:
    case InventoryType::PetAccessory:
      return ClothingInfo::FromServer(item.Def, reader);
    case InventoryType::Potion:
      return PotionInfo::FromServer(item.DefID, reader);
    default:
      return nullptr;
  }
}

// These are the kinds whose records the den edit answer collects; entries of other types are read
// and passed over.
bool KeptOnRemoval(InventoryType type) {
  return type == InventoryType::DenAccessory || type == InventoryType::Pet ||
         type == InventoryType::AvatarAccessory || type == InventoryType::PetAccessory;
}

}  // namespace

MyShopGetItemStatusMessage::MyShopGetItemStatusMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  Success = Data.ReadBool();
  if (!Success) return;
  const int32_t count = Data.ReadInt();
  for (int32_t i = 0; i < count; ++i) {
    // The three lists are parallel: the same index in each describes the same listing.
    itemInvIDs.push_back(Data.ReadInt());
    itemInvTypes.push_back(Data.ReadEnumInt<InventoryType>());
    itemTimestamps.push_back(Data.ReadLong());
  }
}

MyShopGetGroupsMessage::MyShopGetGroupsMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Success = Data.ReadBool();
  if (!Success) return;
  const int32_t count = Data.ReadInt();
  for (int32_t i = 0; i < count; ++i) Defs.push_back(Data.ReadInt());
}

MyShopGetItemsMessage::MyShopGetItemsMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Success = Data.ReadBool();
  if (!Success) return;
  const int32_t count = Data.ReadInt();
  // The page flag and the maximum follow the last listing, so they come out right only if each
  // listing consumed exactly its own fields.
  for (int32_t i = 0; i < count; ++i) Items.push_back(ReadListing());
  LastPage = Data.ReadBool();
  ItemMaxCount = Data.ReadInt();
}

std::shared_ptr<MyShopExplorerItem> MyShopGetItemsMessage::ReadListing() {
  // Read into locals one at a time because C++ does not fix the order in which function arguments
  // are evaluated; reading inside the make_shared call could mix up the fields.
  const int32_t id = Data.ReadInt();
  std::string defId = Data.ReadDefId();
  std::string seller = Data.ReadString();
  const bool approved = Data.ReadBool();
  const int32_t price = Data.ReadInt();
  const auto currency = Data.ReadEnumInt<CurrencyType>();
  const DateTime listed = Data.ReadUnixTimestamp();
  auto item = std::make_shared<MyShopExplorerItem>(id, std::move(defId), std::move(seller), approved, price, currency,
                                                   listed);
  // A listing whose def is not found counts as Unknown: it still skips the integer below, gets no
  // record and stays in the list.
  const InventoryType type = item->Def ? item->Def->ItemType() : InventoryType::Unknown;
  if (type != InventoryType::Pet) Data.ReadInt();  // the record's def id, the listing's own
  if (auto record = ReadListingRecord(type, *item, Data)) item->SetInfo(std::move(record));
  return item;
}

MyShopRemoveItemsDenEditMessage::MyShopRemoveItemsDenEditMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  Success = Data.ReadBool();
  if (!Success) return;
  const int32_t count = Data.ReadInt();
  const auto me = UserInfo::Me::User();
  for (int32_t i = 0; i < count; ++i) {
    // Both ids are read before any continue, so a skipped entry still leaves the reader at the
    // start of the next one.
    const int32_t defId = Data.ReadInt();
    const int32_t invId = Data.ReadInt();
    const auto def = SharedUtils::GetPurchasableDefFromDefID(Invariant::ToString(defId));
    if (!def || !me) continue;
    const InventoryType type = def->ItemType();
    if (!KeptOnRemoval(type)) continue;
    // The player may hold no record under this id and type, in which case the entry is left out
    // and ItemInfos is shorter than the count.
    if (auto record = me->GetItemInfoByInvId(invId, type)) ItemInfos.push_back(std::move(record));
  }
}
