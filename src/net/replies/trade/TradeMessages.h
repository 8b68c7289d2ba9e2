#pragma once
// Payloads of the trade answers, read in sequence from element 2 (booleans true for any text
// but "0"). The payloads that change the player model ("tls", "tlw", "ti", "tia", "tc") read the
// whole reply first and change the model only after a complete read, so a reply cut short fails
// in the reader and changes nothing. A payload naming a user the registry lacks is logged by the
// base and left without a user ("ti" creates it); its handler then drops it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/defs/PurchasableEnums.h"
#include "net/replies/UserInfoXtMessage.h"
#include "net/replies/UsernameXtMessage.h"

class WishlistItemInfo;
struct TradeItem;
enum class TradeItemType : int32_t;

enum class TradeFailureType : int32_t {
  Unknown = -1,
  Success = 0,
  Rejected = 1,
  Canceled = 2,
  Expired = 3,
  Exit = 4,
  UserBusy = 5,
  UserNotAvailable = 6,
  SenderInventoryFull = 7,
  RecipientInventoryFull = 8,
  ItemNotAvailable = 9
};

using TradeItems = std::vector<std::shared_ptr<TradeItem>>;

// "tls": the user's showcase, a count and trade items owned by the user; replaces its list.
class TradeShowcaseListMessage : public UserInfoXtMessage {
  KVRT_TYPE(TradeShowcaseListMessage, UserInfoXtMessage, "TradeShowcaseListMessage")

 public:
  explicit TradeShowcaseListMessage(std::shared_ptr<const Fields> inData);
  TradeItems Items;
};

// "tlw": the user's wish list; replaces it without asking the server.
class TradeWishlistMessage : public UserInfoXtMessage {
  KVRT_TYPE(TradeWishlistMessage, UserInfoXtMessage, "TradeWishlistMessage")

 public:
  explicit TradeWishlistMessage(std::shared_ptr<const Fields> inData);
  std::vector<std::shared_ptr<WishlistItemInfo>> Entries;
};

// "ti": a trade request. Creates the requester; stores its name status and server id. An
// offered item of a kind outside the six is logged and ends the offered list.
class TradeInitiateMessage : public UserInfoXtMessage {
  KVRT_TYPE(TradeInitiateMessage, UserInfoXtMessage, "TradeInitiateMessage")

 public:
  explicit TradeInitiateMessage(std::shared_ptr<const Fields> inData);
  TradeItems RequestedItems;
  TradeItems OfferedItems;
  bool TradeChatDisabled = false;
  UserNameStatus NameStatus{-1};
  int32_t ServerUserId = -1;
};

// "tia": the partner accepted; stores its name status and server id.
class TradeInitiateAcceptMessage : public UserInfoXtMessage {
  KVRT_TYPE(TradeInitiateAcceptMessage, UserInfoXtMessage, "TradeInitiateAcceptMessage")

 public:
  explicit TradeInitiateAcceptMessage(std::shared_ptr<const Fields> inData);
  UserNameStatus NameStatus{-1};
  int32_t ServerUserId = -1;
};

class TradeInitiateFailMessage : public XtMessage {
  KVRT_TYPE(TradeInitiateFailMessage, XtMessage, "TradeInitiateFailMessage")

 public:
  explicit TradeInitiateFailMessage(std::shared_ptr<const Fields> inData);
  TradeFailureType Reason = TradeFailureType::Unknown;
  std::string Username;
};

// "tu": on success the changed offer's user, added or removed, and (for the partner) the item;
// on failure the local item whose change was refused.
class TradeItemUpdateMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(TradeItemUpdateMessage, XtMessage, "TradeItemUpdateMessage")

 public:
  explicit TradeItemUpdateMessage(std::shared_ptr<const Fields> inData);
  const std::string& GetTag() const override { return Username; }
  bool IsMine() const;
  // A partner's change whose user is unknown cannot be shown.
  bool Usable() const;

  bool Success = false;
  std::string Username;
  std::shared_ptr<::UserInfo> UserInfo;
  bool Added = false;
  std::shared_ptr<TradeItem> Item;
};

// "tr": a ready flag; a failure with item lists is a sync error carrying the server's lists.
class TradeReadyMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(TradeReadyMessage, XtMessage, "TradeReadyMessage")

 public:
  explicit TradeReadyMessage(std::shared_ptr<const Fields> inData);
  const std::string& GetTag() const override { return Username; }
  bool IsMine() const;
  bool SyncError() const { return syncError_; }
  // A sync error naming an unknown user cannot be read.
  bool Usable() const { return usable_; }

  bool Success = false;
  bool Ready = false;
  std::string Username;
  TradeItems ActualItemsToGive;
  TradeItems ActualItemsToReceive;

 private:
  bool syncError_ = false;
  bool usable_ = true;
};

class TradeReadyAcceptMessage : public XtMessage {
  KVRT_TYPE(TradeReadyAcceptMessage, XtMessage, "TradeReadyAcceptMessage")

 public:
  explicit TradeReadyAcceptMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
};

class TradeReadyRejectMessage : public XtMessage {
  KVRT_TYPE(TradeReadyRejectMessage, XtMessage, "TradeReadyRejectMessage")

 public:
  explicit TradeReadyRejectMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {}
};

class TradeFailMessage : public XtMessage {
  KVRT_TYPE(TradeFailMessage, XtMessage, "TradeFailMessage")

 public:
  explicit TradeFailMessage(std::shared_ptr<const Fields> inData);
  TradeFailureType Reason = TradeFailureType::Unknown;
};

// "tc": the counts of items leaving and entering the local inventory, then the two blocks in the
// order of the current trade's initiator (removals first for the initiator; the partner's layout
// without a current trade, logged). Both blocks are checked before the inventory changes.
class TradeCompleteMessage : public XtMessage {
  KVRT_TYPE(TradeCompleteMessage, XtMessage, "TradeCompleteMessage")

 public:
  explicit TradeCompleteMessage(std::shared_ptr<const Fields> inData);
  TradeItems itemsReceived;

 private:
  struct Removal {
    TradeItemType type;
    int32_t invId;
  };
  static std::vector<Removal> ReadRemovals(XtReader& reader, int32_t count);
  static void CheckAdditions(XtReader& reader, int32_t count);
  void ApplyRemovals(const std::vector<Removal>& removals);
  void ApplyAdditions(XtReader& reader, int32_t count);
};

// No route builds these three: a declined or withdrawn request arrives as the failure reasons
// Rejected and Canceled of "tif" and "trf".
class TradeInitiateRejectMessage : public UsernameXtMessage {
  KVRT_TYPE(TradeInitiateRejectMessage, UsernameXtMessage, "TradeInitiateRejectMessage")

 public:
  explicit TradeInitiateRejectMessage(std::shared_ptr<const Fields> inData) : UsernameXtMessage(std::move(inData)) {}
};

class TradeInitiateCancelMessage : public UsernameXtMessage {
  KVRT_TYPE(TradeInitiateCancelMessage, UsernameXtMessage, "TradeInitiateCancelMessage")

 public:
  explicit TradeInitiateCancelMessage(std::shared_ptr<const Fields> inData) : UsernameXtMessage(std::move(inData)) {}
};

// One trade item read at the reader's cursor by ParseItem.
class TradeItemMessage : public XtMessage {
  KVRT_TYPE(TradeItemMessage, XtMessage, "TradeItemMessage")

 public:
  explicit TradeItemMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {}
  void ParseItem(const std::shared_ptr<::UserInfo>& owner);
  std::shared_ptr<TradeItem> tradeItem;
};

// A bus message of its own, posted by type when a trade closes.
class TradeCloseMessage : public IMessage {
  KVRT_TYPE(TradeCloseMessage, IMessage, "TradeCloseMessage")

 public:
  const std::string& EventId() const override { return eventId_; }
  void SetEventId(std::string_view eventId) override { eventId_.assign(eventId); }
  void ReturnToPool() override {}

 private:
  std::string eventId_;
};
