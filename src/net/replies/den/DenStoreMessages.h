#pragma once
// The den shop replies. "dsi" (in sequence): success; on success the shop's state token, a
// count and that many listings, read with is-owner when the current den shop is the local
// player's, each item then owned by the shop's owner. "dsu" (direct): element 2 "1" success,
// "2" partial success (anything else a failure, nothing more read), 3 the new token, on partial
// success 4 a count and from 5 the (inventory id, inventory type) pairs not applied. "dsn"
// (direct): 2 success, 3 the shop's name. "dsb" (in sequence, to the buyer and to the seller):
// status (1 success, 0 fail, -1 bad state; nothing more otherwise), the seller's user name, the
// shop's inventory id, for the buyer the item's new inventory id and the new token, the listing
// (is-owner for the seller, with owner data; for the buyer its record takes the new inventory
// id) and the local player's new balance in the listing's currency.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/defs/PurchasableEnums.h"
#include "net/replies/XtMessage.h"

class DenStoreItemEntry;

class DenStoreInfoMessage : public XtMessage {
  KVRT_TYPE(DenStoreInfoMessage, XtMessage, "DenStoreInfoMessage")

 public:
  DenStoreInfoMessage() = default;
  explicit DenStoreInfoMessage(std::shared_ptr<const Fields> inData);

  bool Success = false;
  std::string StoreState;
  std::vector<std::shared_ptr<DenStoreItemEntry>> Items;
};

class DenStoreUpdateMessage : public XtMessage {
  KVRT_TYPE(DenStoreUpdateMessage, XtMessage, "DenStoreUpdateMessage")

 public:
  DenStoreUpdateMessage() = default;
  explicit DenStoreUpdateMessage(std::shared_ptr<const Fields> inData);

  bool Success = false;
  bool PartialSuccess = false;
  std::string NewState;
  std::vector<std::pair<int32_t, InventoryType>> Pairs;
};

class DenStoreNameMessage : public XtMessage {
  KVRT_TYPE(DenStoreNameMessage, XtMessage, "DenStoreNameMessage")

 public:
  DenStoreNameMessage() = default;
  explicit DenStoreNameMessage(std::shared_ptr<const Fields> inData);

  bool Success = false;
  std::string Name;
};

// Posted by type: a purchase from a den shop.
class DenStoreBuyMessage : public XtMessage {
  KVRT_TYPE(DenStoreBuyMessage, XtMessage, "DenStoreBuyMessage")

 public:
  enum class StatusResponse : int32_t { BadState = -1, Fail = 0, Success = 1 };

  DenStoreBuyMessage() = default;
  explicit DenStoreBuyMessage(std::shared_ptr<const Fields> inData);

  bool IsMyPurchase() const { return Success && !IsMySale; }

  StatusResponse Status = StatusResponse::Fail;
  bool Success = false;
  bool IsMySale = false;
  std::string Username;
  int32_t StoreInvId = 0;
  int32_t NewInvId = 0;
  std::string NewState;
  std::shared_ptr<DenStoreItemEntry> Item;
  int32_t NewCurrencyBalance = 0;
};
