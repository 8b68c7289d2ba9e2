/*
 * Builds the gift requests as lists of text fields and sends them through one helper that ignores
 * the request entry's result. Several redemption paths share the command "gr" and differ only in
 * the fields after the gift id. Input checks come before any sending, and only the customisable
 * path touches local data, writing the choices to the player's gift record.
 */
#include "net/requests/GiftXtHandler.h"

#include "core/logging/Dbg.h"
#include "model/GiftInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "util/InvariantNumber.h"

namespace {

using Params = std::vector<std::string>;

std::string Text(int32_t value) { return Invariant::ToString(value); }
const char* Flag(bool value) { return value ? "1" : "0"; }
void Send(std::string_view cmd, Params params) {
  NetworkManager::MakeRequest(cmd, std::move(params), true, false, true, false);
}

}  // namespace

void GiftXtHandler::RedeemGift(int32_t giftInvId, bool accept) { Send("gr", {Text(giftInvId), Flag(accept)}); }

void GiftXtHandler::RedeemGift(const std::vector<int32_t>& giftInvIds, bool accept) {
  if (giftInvIds.empty()) {
    Dbg::LogError("Redeemable List is 0");
    return;
  }
  // The count leads, followed by the ids and one flag for them all: accepting gifts 7 and 9 sends
  // "2", "7", "9", "1".
  Params params{Invariant::ToString(static_cast<int64_t>(giftInvIds.size()))};
  for (const int32_t id : giftInvIds) params.push_back(Text(id));
  params.push_back(Flag(accept));
  Send("grm", std::move(params));
}

// The second field is the chosen def id, where a plain redemption has the accept flag; choosing
// therefore has no decline form here.
void GiftXtHandler::RedeemChoosableGift(int32_t giftInvId, const std::string& chosenDefId) {
  Send("gr", {Text(giftInvId), chosenDefId});
}

void GiftXtHandler::RedeemChoosableGift(const std::vector<int32_t>* giftInvIds,
                                        const std::vector<std::string>* chosenDefIds) {
  // The null tests must stay first, as the size comparison dereferences both pointers.
  if (!giftInvIds || !chosenDefIds || giftInvIds->size() != chosenDefIds->size()) {
    Dbg::LogError("Unable to accept gifts - ids and defs don't match");
    return;
  }
  if (giftInvIds->empty()) {
    Dbg::LogError("Redeemable List is 0");
    return;
  }
  // The lists are matched by position, so id i is redeemed for def id i. Each pair is a request of
  // its own, and a refused one does not stop the rest.
  for (size_t i = 0; i < giftInvIds->size(); ++i) RedeemChoosableGift((*giftInvIds)[i], (*chosenDefIds)[i]);
}

void GiftXtHandler::RedeemCustomizableGift(int32_t giftInvId, bool accepted, int32_t colorIndex,
                                           const std::string& petEyeDefId, const std::string& petEyeColorDefId,
                                           const std::string& petBodyColorDefId1,
                                           const std::string& petBodyColorDefId2,
                                           const std::string& petBodyColorDefId3) {
  // The choices are stored before the request is sent, and also when the gift is declined. An id
  // without a local record, or with a null one, skips this step but is still sent.
  const auto gift = UserInfo::Me::gifts.find(giftInvId);
  if (gift != UserInfo::Me::gifts.end() && gift->second)
    gift->second->customizableGiftSelections = GiftInfo::CustomizableGiftSelections{
        colorIndex, petEyeDefId, petEyeColorDefId, petBodyColorDefId1, petBodyColorDefId2, petBodyColorDefId3};
  // The field count depends on the flag: declining gift 12 sends just "12", "0", while accepting
  // it sends eight fields.
  Params params{Text(giftInvId), Flag(accepted)};
  if (accepted)
    params.insert(params.end(), {Text(colorIndex), petEyeDefId, petEyeColorDefId, petBodyColorDefId1,
                                 petBodyColorDefId2, petBodyColorDefId3});
  Send("gr", std::move(params));
}

void GiftXtHandler::RerollGift(int32_t giftInvId) { Send("grr", {Text(giftInvId)}); }

void GiftXtHandler::RedeemCode(const std::string& code) {
  // Refused rather than stripped, since dropping the character would submit another code than the
  // one entered.
  if (code.find('%') != std::string::npos) {
    Dbg::LogError("gc: the code holds the field separator; not sent");
    return;
  }
  Send("gc", {code});
}

void GiftXtHandler::RedeemDailyGift(const std::string& defId) { Send("gd", {defId}); }
void GiftXtHandler::RedeemDailyLoginReward(int32_t loginCount) { Send("grlc", {Text(loginCount)}); }
void GiftXtHandler::RequestDailySpin() { Send("gs", {}); }

void GiftXtHandler::RequestPrizeAward_DEBUG(const std::string& itemDefId, int32_t amount, bool pendingMembership,
                                            bool forceOffline) {
  Send("parDEBUG", {itemDefId, Text(amount), Flag(pendingMembership), Flag(forceOffline)});
}
