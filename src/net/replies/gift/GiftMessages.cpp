/*
 * Decodes the gift and daily-reward replies into plain payload fields. Each read moves the shared
 * Data cursor on, so the order of the statements is the order of the fields in the reply. The
 * constructors assign only their own members; GiftHandler receives the finished payloads and works
 * on the gift table and inventory.
 */
#include "net/replies/gift/GiftMessages.h"

#include <utility>

#include "model/GiftInfo.h"

GiftListMessage::GiftListMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  const int32_t count = Data.ReadInt();
  for (int32_t i = 0; i < count; ++i) Gifts.push_back(GiftInfo::Create(Data));
}

GiftRedeemMessage::GiftRedeemMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  GiftInvId = Data.ReadInt();
  NewItemInvId = Data.ReadInt();
  // The leading :: is needed because inside this class GiftInfo names the member, not the type.
  GiftInfo = ::GiftInfo::Create(Data);
}

GiftRedeemMultiMessage::GiftRedeemMultiMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  const int32_t count = Data.ReadInt();
  for (int32_t i = 0; i < count; ++i) {
    GiftData gift;
    gift.GiftInvId = Data.ReadInt();
    gift.NewItemInvId = Data.ReadInt();
    GiftDataList.push_back(gift);
  }
}

GiftRerollMessage::GiftRerollMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Success = Data.ReadBool();
  // On failure nothing more is read: both ids stay 0 and the removed list stays empty.
  if (!Success) return;
  RerolledGiftInvId = Data.ReadInt();
  NewGiftInvId = Data.ReadInt();
  const int32_t count = Data.ReadInt();
  for (int32_t i = 0; i < count; ++i) RemovedGiftInvIds.push_back(Data.ReadInt());
}

GiftCodeRedemptionMessage::GiftCodeRedemptionMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  // Jumps over element 2, so the response comes from element 3 and the next read takes element 4.
  Response = Data.SetCursor(3).ReadString();
  MoreGifts = Data.ReadBool();
}

DailyGiftMessage::DailyGiftMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  // Stricter than ReadBool: "2" counts as failure here.
  success_ = Data.ReadString() == "1";
  if (!success_) return;
  InvId = Data.ReadInt();
  DefId = Data.ReadDefId();
}

DailyLoginPrizeMessage::DailyLoginPrizeMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  LoginCount = Data.ReadInt();
  GiftInvId = Data.ReadInt();
}

DailySpinMessage::DailySpinMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  PrizeChestDefId = Data.ReadDefId();
  // Read only to step over one element, so that the gift record starts at the right place.
  Data.ReadString();
  GiftInfo = ::GiftInfo::Create(Data);
}

HandleRequestPrizeAward_DEBUG::HandleRequestPrizeAward_DEBUG(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  const int32_t count = Data.ReadInt();
  for (int32_t i = 0; i < count; ++i) receivedItems.push_back(Data.ReadInt());
}
