#pragma once
// Payloads of the numbered-item answers. Each indexes its elements: a count at element 2, then
// fixed-size entries. A count larger than the reply holds, or a number field holding text, fails
// before anything is kept. "Mine" fields count only "1".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/replies/XtMessage.h"

// "mir": per def, the numbers issued, found and recycled; entries of 4 from element 3.
class MintGetRosterMessage : public XtMessage {
  KVRT_TYPE(MintGetRosterMessage, XtMessage, "MintGetRosterMessage")

 public:
  struct MintedItem {
    int32_t defId = 0;
    int32_t total = 0;
    int32_t found = 0;
    int32_t recycled = 0;
  };

  explicit MintGetRosterMessage(std::shared_ptr<const Fields> inData);
  std::vector<MintedItem> mintItemList;
};

// "mil": the def id at 3, the numbers found at 4, then entries of 4 from element 5.
class MintGetItemListMessage : public XtMessage {
  KVRT_TYPE(MintGetItemListMessage, XtMessage, "MintGetItemListMessage")

 public:
  struct MintEntry {
    int32_t serial = 0;
    std::string status;
    std::string uuid;
    bool isMine = false;
  };

  explicit MintGetItemListMessage(std::shared_ptr<const Fields> inData);
  std::vector<MintEntry> mintEntries;
  int32_t defId = 0;
  int32_t totalFound = 0;
};

// "mig": element 2 is checked as a number and dropped; the item from 3 to 6, its def's counts
// from 7 to 9.
class MintGetItemInfoMessage : public XtMessage {
  KVRT_TYPE(MintGetItemInfoMessage, XtMessage, "MintGetItemInfoMessage")

 public:
  struct MintItemInfo {
    int32_t defId = 0;
    int32_t serial = 0;
    std::string status;
    bool isMine = false;
  };

  explicit MintGetItemInfoMessage(std::shared_ptr<const Fields> inData);
  MintItemInfo mintItemInfo;
  int32_t total = 0;
  int32_t found = 0;
  int32_t recycled = 0;
};

// "mih": the owners and kinds of change of one numbered item; entries of 2 from element 3.
class MintGetItemHistoryMessage : public XtMessage {
  KVRT_TYPE(MintGetItemHistoryMessage, XtMessage, "MintGetItemHistoryMessage")

 public:
  enum class TransactionType : int32_t {
    DISCOVERED = 1,
    TRADED = 2,
    RECYCLED = 3,
    SOLD = 4,
    HIDDEN = 5,
    UNHIDDEN = 6
  };
  struct Transaction {
    int32_t ownerId = 0;
    TransactionType transactionType = TransactionType::DISCOVERED;
  };

  explicit MintGetItemHistoryMessage(std::shared_ptr<const Fields> inData);
  std::vector<Transaction> transactions;
};
