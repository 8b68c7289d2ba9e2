#pragma once
// Payloads of the mystery trade answers, read in sequence from element 2: the success flag (any
// text but "0"), then on success the counts ("mtgi") or the claimed item ("mtci": its inventory
// type, def id and record, added to the local inventory, which posts "OnInventoryUpdate").
#include <cstdint>
#include <memory>

#include "net/replies/XtMessage.h"

class InventoryItemInfo;

// "mto".
class MysteryTradeOfferItemMessage : public XtMessage {
  KVRT_TYPE(MysteryTradeOfferItemMessage, XtMessage, "MysteryTradeOfferItemMessage")

 public:
  explicit MysteryTradeOfferItemMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
};

// "mtgi".
class MysteryTradeGetItemsMessage : public XtMessage {
  KVRT_TYPE(MysteryTradeGetItemsMessage, XtMessage, "MysteryTradeGetItemsMessage")

 public:
  MysteryTradeGetItemsMessage() = default;
  explicit MysteryTradeGetItemsMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  int32_t PendingCount = 0;
  int32_t GiftCount = 0;
};

// "mtci".
class MysteryTradeClaimItemMessage : public XtMessage {
  KVRT_TYPE(MysteryTradeClaimItemMessage, XtMessage, "MysteryTradeClaimItemMessage")

 public:
  MysteryTradeClaimItemMessage() = default;
  explicit MysteryTradeClaimItemMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  std::shared_ptr<InventoryItemInfo> ItemInfo;
};
