#pragma once
// The gift and daily-reward replies.
//   "gl", "gp"  in sequence: count, then that many gift records
//   "gr"        in sequence: gift inventory id, the new item's inventory id, a gift record
//   "grm"       in sequence: count, then per gift its inventory id and the new item's
//   "grr"       in sequence: success; on success the rerolled and the new gift's ids, then a
//               count and the removed gift ids
//   "gc"        element 3 the response text, 4 more gifts (any text but "0"); 2 is not read
//   "gd"        element 2 "1" for success; on success 3 inventory id, 4 def id
//   "grlc"      element 2 the log-in count, 3 the gift inventory id
//   "gs"        in sequence: prize chest def id, one skipped element, a gift record
//   "parDEBUG"  in sequence: count, then that many integers
//   "gprr"      no fields
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/replies/XtMessage.h"

class GiftInfo;

class GiftListMessage : public XtMessage {
  KVRT_TYPE(GiftListMessage, XtMessage, "GiftListMessage")

 public:
  explicit GiftListMessage(std::shared_ptr<const Fields> inData);
  std::vector<std::shared_ptr<GiftInfo>> Gifts;
};

class GiftRedeemMessage : public XtMessage {
  KVRT_TYPE(GiftRedeemMessage, XtMessage, "GiftRedeemMessage")

 public:
  explicit GiftRedeemMessage(std::shared_ptr<const Fields> inData);
  int32_t GiftInvId = 0;
  int32_t NewItemInvId = 0;
  std::shared_ptr<::GiftInfo> GiftInfo;
};

class GiftRedeemMultiMessage : public XtMessage {
  KVRT_TYPE(GiftRedeemMultiMessage, XtMessage, "GiftRedeemMultiMessage")

 public:
  struct GiftData {
    int32_t GiftInvId = 0;
    int32_t NewItemInvId = 0;
  };
  explicit GiftRedeemMultiMessage(std::shared_ptr<const Fields> inData);
  std::vector<GiftData> GiftDataList;
};

class GiftRerollMessage : public XtMessage {
  KVRT_TYPE(GiftRerollMessage, XtMessage, "GiftRerollMessage")

 public:
  explicit GiftRerollMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  int32_t RerolledGiftInvId = 0;
  int32_t NewGiftInvId = 0;
  std::vector<int32_t> RemovedGiftInvIds;
};

class GiftCodeRedemptionMessage : public XtMessage {
  KVRT_TYPE(GiftCodeRedemptionMessage, XtMessage, "GiftCodeRedemptionMessage")

 public:
  explicit GiftCodeRedemptionMessage(std::shared_ptr<const Fields> inData);
  std::string Response;
  bool MoreGifts = false;
};

class DailyGiftMessage : public XtMessage, public ISuccessMessage {
  KVRT_TYPE(DailyGiftMessage, XtMessage, "DailyGiftMessage")

 public:
  explicit DailyGiftMessage(std::shared_ptr<const Fields> inData);
  bool Success() const override { return success_; }
  int32_t InvId = 0;
  std::string DefId;

 private:
  bool success_ = false;
};

class DailyLoginPrizeMessage : public XtMessage {
  KVRT_TYPE(DailyLoginPrizeMessage, XtMessage, "DailyLoginPrizeMessage")

 public:
  explicit DailyLoginPrizeMessage(std::shared_ptr<const Fields> inData);
  int32_t LoginCount = 0;
  int32_t GiftInvId = 0;
};

class DailySpinMessage : public XtMessage {
  KVRT_TYPE(DailySpinMessage, XtMessage, "DailySpinMessage")

 public:
  explicit DailySpinMessage(std::shared_ptr<const Fields> inData);
  std::string PrizeChestDefId;
  std::shared_ptr<::GiftInfo> GiftInfo;
};

class HandleRequestPrizeAward_DEBUG : public XtMessage {
  KVRT_TYPE(HandleRequestPrizeAward_DEBUG, XtMessage, "HandleRequestPrizeAward_DEBUG")

 public:
  explicit HandleRequestPrizeAward_DEBUG(std::shared_ptr<const Fields> inData);
  std::vector<int32_t> receivedItems;
};

class PendingMembershipReadyMessage : public XtMessage {
  KVRT_TYPE(PendingMembershipReadyMessage, XtMessage, "PendingMembershipReadyMessage")

 public:
  explicit PendingMembershipReadyMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {}
};
