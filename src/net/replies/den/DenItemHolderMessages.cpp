/*
 * Each constructor fills its public fields by pulling values off the message's own reader, Data,
 * so the statements must stay in wire order. A failed display case or teleporter reply stops after
 * its status and leaves the other fields at their defaults. The add, redeem and discard gift
 * station replies read the station whether or not they succeeded. Item records all go through
 * ReadItemWithType, directly or behind a flag, except in the catalog loop, which has to look at
 * the type first.
 */
#include "net/replies/den/DenItemHolderMessages.h"

#include <utility>

#include "data/defs/PurchasableEnums.h"
#include "model/DenAccessoryInfo.h"
#include "model/GiftInfo.h"
#include "model/InventoryItemInfo.h"

namespace {

// The two true arguments are the is-owner and parse-owner-data flags, in the order
// DenStoreItemEntry passes them. The result can be null.
std::shared_ptr<InventoryItemInfo> ReadItemWithType(XtReader& reader) {
  const auto type = reader.ReadEnumInt<InventoryType>();
  return InventoryItemInfo::CreateOrGetFromInventory(type, true, true, reader);
}

std::shared_ptr<GiftStation> ReadStation(XtReader& reader) {
  auto station = std::make_shared<GiftStation>();
  station->Parse(reader);
  return station;
}

// A flag, then the item when it is set.
std::shared_ptr<InventoryItemInfo> ReadFlaggedItem(XtReader& reader) {
  // An unset flag is the only element consumed, so the next read starts right after it.
  return reader.ReadBool() ? ReadItemWithType(reader) : nullptr;
}

}  // namespace

GiftStationAddGiftMessage::GiftStationAddGiftMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  Success = Data.ReadBool();
  giftStation = ReadStation(Data);
  // The flag is read only on failure; redeeming has the opposite condition.
  if (!Success) returnedItemInfo = ReadFlaggedItem(Data);
}

GiftStationRedeemGiftMessage::GiftStationRedeemGiftMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  Success = Data.ReadBool();
  giftStation = ReadStation(Data);
  if (Success) item = ReadFlaggedItem(Data);
}

GiftStationDiscardMessage::GiftStationDiscardMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  Success = Data.ReadBool();
  giftStation = ReadStation(Data);
}

GiftStationUpdateMessage::GiftStationUpdateMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  giftStation = ReadStation(Data);
}

GiftStationSettingsMessage::GiftStationSettingsMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  username = Data.ReadString();
  invId = Data.ReadInt();
  newSettings = Data.ReadEnumInt<GiftStationSettings>();
}

DisplayCaseSetCatalogMessage::DisplayCaseSetCatalogMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  Success = Data.ReadBool();
  if (!Success) return;
  InvId = Data.ReadInt();
  Name = Data.ReadString();
  DisplayedItem = ReadFlaggedItem(Data);
}

DisplayCaseGetCatalogMessage::DisplayCaseGetCatalogMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  Success = Data.ReadBool();
  if (!Success) return;
  InvId = Data.ReadInt();
  const int32_t count = Data.ReadInt();
  for (int32_t i = 0; i < count; ++i) {
    const auto type = Data.ReadEnumInt<InventoryType>();
    // An Unknown entry is its type alone, so skipping here leaves the reader on the next entry's
    // type. Three entries with an Unknown one in the middle give at most two Catalog elements, so
    // Catalog positions need not match wire positions.
    if (type == InventoryType::Unknown) continue;
    if (auto record = InventoryItemInfo::CreateOrGetFromInventory(type, true, true, Data)) {
      Catalog.push_back(std::move(record));
    }
  }
}

DisplayCaseGetDisplayedItemMessage::DisplayCaseGetDisplayedItemMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  Success = Data.ReadBool();
  if (!Success) return;
  InvId = Data.ReadInt();
  // No flag precedes this item, unlike in the set-catalog reply.
  DisplayedItem = ReadItemWithType(Data);
}

TeleporterSetInfoMessage::TeleporterSetInfoMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  // The status is read as a number, and any value other than 1 counts as failure.
  Success = Data.ReadInt() == 1;
  if (!Success) return;
  TeleporterItem = ReadItemWithType(Data);
  // The id comes from the record itself, so it stays 0 when no record could be made.
  if (TeleporterItem) InvId = TeleporterItem->invId;
}
