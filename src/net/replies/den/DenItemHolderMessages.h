#pragma once
// Replies of the den items that hold other items, read in sequence; each is posted by type and
// changes nothing else. An item record "with its type" is an InventoryType then the record read
// by InventoryItemInfo::CreateOrGetFromInventory (the local player's own record of that id when
// there is one; none for a type without a reader).
//  "gsag" success, station, when failed a flag and, when set, the gift handed back;
//  "gsrg" success, station, when successful a flag and, when set, the gift received;
//  "gsre" success, station; "gsin" station; "gscs" owner's user name, station id, settings;
//  "dcsc" success, then case id, name, a flag and, when set, the item now displayed;
//  "dcgc" success, then case id, a count and per entry a type and (unless -1) its record;
//  "dcgi" success, then case id and the displayed item; "tsi" status (1 success), then the
//  teleporter's record.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/replies/XtMessage.h"

class GiftStation;
class InventoryItemInfo;
enum class GiftStationSettings : int32_t;

class GiftStationAddGiftMessage : public XtMessage {
  KVRT_TYPE(GiftStationAddGiftMessage, XtMessage, "GiftStationAddGiftMessage")

 public:
  GiftStationAddGiftMessage() = default;
  explicit GiftStationAddGiftMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  std::shared_ptr<GiftStation> giftStation;
  std::shared_ptr<InventoryItemInfo> returnedItemInfo;
};

class GiftStationRedeemGiftMessage : public XtMessage {
  KVRT_TYPE(GiftStationRedeemGiftMessage, XtMessage, "GiftStationRedeemGiftMessage")

 public:
  GiftStationRedeemGiftMessage() = default;
  explicit GiftStationRedeemGiftMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  std::shared_ptr<GiftStation> giftStation;
  std::shared_ptr<InventoryItemInfo> item;
};

class GiftStationDiscardMessage : public XtMessage {
  KVRT_TYPE(GiftStationDiscardMessage, XtMessage, "GiftStationDiscardMessage")

 public:
  GiftStationDiscardMessage() = default;
  explicit GiftStationDiscardMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  std::shared_ptr<GiftStation> giftStation;
};

class GiftStationUpdateMessage : public XtMessage {
  KVRT_TYPE(GiftStationUpdateMessage, XtMessage, "GiftStationUpdateMessage")

 public:
  GiftStationUpdateMessage() = default;
  explicit GiftStationUpdateMessage(std::shared_ptr<const Fields> inData);
  std::shared_ptr<GiftStation> giftStation;
};

class GiftStationSettingsMessage : public XtMessage {
  KVRT_TYPE(GiftStationSettingsMessage, XtMessage, "GiftStationSettingsMessage")

 public:
  GiftStationSettingsMessage() = default;
  explicit GiftStationSettingsMessage(std::shared_ptr<const Fields> inData);
  std::string username;
  int32_t invId = 0;
  GiftStationSettings newSettings{};
};

class DisplayCaseSetCatalogMessage : public XtMessage {
  KVRT_TYPE(DisplayCaseSetCatalogMessage, XtMessage, "DisplayCaseSetCatalogMessage")

 public:
  DisplayCaseSetCatalogMessage() = default;
  explicit DisplayCaseSetCatalogMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  int32_t InvId = 0;
  std::string Name;
  std::shared_ptr<InventoryItemInfo> DisplayedItem;
};

class DisplayCaseGetCatalogMessage : public XtMessage {
  KVRT_TYPE(DisplayCaseGetCatalogMessage, XtMessage, "DisplayCaseGetCatalogMessage")

 public:
  DisplayCaseGetCatalogMessage() = default;
  explicit DisplayCaseGetCatalogMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  int32_t InvId = 0;
  std::vector<std::shared_ptr<InventoryItemInfo>> Catalog;
};

class DisplayCaseGetDisplayedItemMessage : public XtMessage {
  KVRT_TYPE(DisplayCaseGetDisplayedItemMessage, XtMessage, "DisplayCaseGetDisplayedItemMessage")

 public:
  DisplayCaseGetDisplayedItemMessage() = default;
  explicit DisplayCaseGetDisplayedItemMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  int32_t InvId = 0;
  std::shared_ptr<InventoryItemInfo> DisplayedItem;
};

class TeleporterSetInfoMessage : public XtMessage {
  KVRT_TYPE(TeleporterSetInfoMessage, XtMessage, "TeleporterSetInfoMessage")

 public:
  TeleporterSetInfoMessage() = default;
  explicit TeleporterSetInfoMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  int32_t InvId = 0;
  std::shared_ptr<InventoryItemInfo> TeleporterItem;
};
