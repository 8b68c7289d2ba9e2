#pragma once
// Gift requests: accepting or declining gifts one by one or together, choosing the item of a
// choosable gift, customising a customisable gift, rerolling, code redemption, the daily gift,
// the monthly log-in prize, the daily spin and the development prize request. World extension,
// outside a sub-room, restarting the keep-alive, unsigned. "gr" has no resend interval (its
// route allows redundancy), so redemptions sent back to back all go. A code holding '%' (the
// field separator) is refused, logged without its text.
#include <cstdint>
#include <string>
#include <vector>

class GiftXtHandler {
 public:
  // "gr": gift inventory id, accept "1" or decline "0".
  static void RedeemGift(int32_t giftInvId, bool accept);
  // "grm": count, ids, accept flag; an empty list logs "Redeemable List is 0" and sends nothing.
  static void RedeemGift(const std::vector<int32_t>& giftInvIds, bool accept);
  // "gr": gift inventory id, chosen def id.
  static void RedeemChoosableGift(int32_t giftInvId, const std::string& chosenDefId);
  // One "gr" per pair in order; missing or unequal lists log "Unable to accept gifts - ids and
  // defs don't match", empty ones "Redeemable List is 0"; both send nothing.
  static void RedeemChoosableGift(const std::vector<int32_t>* giftInvIds, const std::vector<std::string>* chosenDefIds);
  // Stores the choices on the local gift record when it is held, then "gr": id, accepted and,
  // only when accepted, colour index, eye, eye colour and body colours 1 to 3.
  static void RedeemCustomizableGift(int32_t giftInvId, bool accepted, int32_t colorIndex,
                                     const std::string& petEyeDefId, const std::string& petEyeColorDefId,
                                     const std::string& petBodyColorDefId1, const std::string& petBodyColorDefId2,
                                     const std::string& petBodyColorDefId3);
  static void RerollGift(int32_t giftInvId);
  // "gc", the code as entered.
  static void RedeemCode(const std::string& code);
  static void RedeemDailyGift(const std::string& defId);
  static void RedeemDailyLoginReward(int32_t loginCount);
  static void RequestDailySpin();
  static void RequestPrizeAward_DEBUG(const std::string& itemDefId, int32_t amount, bool pendingMembership,
                                      bool forceOffline);
};
