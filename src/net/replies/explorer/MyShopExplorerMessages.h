#pragma once
// Payloads of the shop explorer answers, read in sequence from element 2 (booleans true for any
// text but "0"); a failure carries only its flag. "mseGI" makes one listing per entry and reads
// its record by the def's item type (a pet's record reads its own def id, every other listing
// has one ignored integer first; item types without a record reader get no record). "mseRI"
// keeps the local player's records of removed listings of den items, pets and clothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/defs/PurchasableEnums.h"
#include "net/replies/XtMessage.h"
#include "util/DateTime.h"

class InventoryItemInfo;
class MyShopExplorerItem;

// "mseGS": the local player's listings as inventory id, type and listing time stamp.
class MyShopGetItemStatusMessage : public XtMessage {
  KVRT_TYPE(MyShopGetItemStatusMessage, XtMessage, "MyShopGetItemStatusMessage")

 public:
  explicit MyShopGetItemStatusMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  std::vector<int32_t> itemInvIDs;
  std::vector<InventoryType> itemInvTypes;
  std::vector<int64_t> itemTimestamps;
};

// "mseGG": the def ids that have listings.
class MyShopGetGroupsMessage : public XtMessage {
  KVRT_TYPE(MyShopGetGroupsMessage, XtMessage, "MyShopGetGroupsMessage")

 public:
  explicit MyShopGetGroupsMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  std::vector<int32_t> Defs;
};

// "mseGI": one page of a def's listings.
class MyShopGetItemsMessage : public XtMessage {
  KVRT_TYPE(MyShopGetItemsMessage, XtMessage, "MyShopGetItemsMessage")

 public:
  explicit MyShopGetItemsMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  std::vector<std::shared_ptr<MyShopExplorerItem>> Items;
  bool LastPage = false;
  int32_t ItemMaxCount = 0;

 private:
  std::shared_ptr<MyShopExplorerItem> ReadListing();
};

// "mseRI" (unasked): listings taken out of the shop while the den was edited.
class MyShopRemoveItemsDenEditMessage : public XtMessage {
  KVRT_TYPE(MyShopRemoveItemsDenEditMessage, XtMessage, "MyShopRemoveItemsDenEditMessage")

 public:
  explicit MyShopRemoveItemsDenEditMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  std::vector<std::shared_ptr<InventoryItemInfo>> ItemInfos;
};
