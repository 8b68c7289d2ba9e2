#pragma once
// Handler of the gift and daily-reward replies. It keeps UserInfo.Me's gift table in step with
// the server and turns each redeemed gift into its inventory record.
//   "gl" replaces the table, "gp" adds to it; each gift stored is redeemed; "gl" posts under
//   "Nework.gl", "gp" under "Nework.gp" only while a level other than the main menu is loaded.
//   "gr", "grm" redeem and drop the gifts the table holds, posting in every case.
//   "grr" on success takes the removed gifts' items out of the inventory, then the gifts.
//   "grlc" records the day, "gs" stores the spin's gift (not redeemed) and clears the spin.
// Redeem waits, on the global routine runner, for the local user record when there is none yet.
// ActuallyRedeem adds nothing when the inventory already holds the item's id, so a repeated list
// never duplicates items.
#include <memory>

class DailyGiftMessage;
class DailyLoginPrizeMessage;
class DailySpinMessage;
class GiftCodeRedemptionMessage;
class GiftInfo;
class GiftListMessage;
class GiftRedeemMessage;
class GiftRedeemMultiMessage;
class GiftRerollMessage;
class HandleRequestPrizeAward_DEBUG;
class InventoryItemInfo;
class PendingMembershipReadyMessage;

namespace Xt {

class GiftHandler {
 public:
  static void HandleList(const std::shared_ptr<GiftListMessage>& message);
  static void HandlePush(const std::shared_ptr<GiftListMessage>& message);
  static void HandleRedeem(const std::shared_ptr<GiftRedeemMessage>& message);
  static void HandleMultiRedeem(const std::shared_ptr<GiftRedeemMultiMessage>& message);
  static void HandleGiftReroll(const std::shared_ptr<GiftRerollMessage>& message);
  static void HandleCodeRedemption(const std::shared_ptr<GiftCodeRedemptionMessage>& message);
  static void HandleDailyGift(const std::shared_ptr<DailyGiftMessage>& message);
  static void HandleDailySpin(const std::shared_ptr<DailySpinMessage>& message);
  static void HandleDailyLoginPrize(const std::shared_ptr<DailyLoginPrizeMessage>& message);
  static void HandleRequestPrizeAward_DEBUG(const std::shared_ptr<::HandleRequestPrizeAward_DEBUG>& message);
  static void HandlePendingRewardReady(const std::shared_ptr<PendingMembershipReadyMessage>& message);

  // Now when the local user record exists, else as soon as it does.
  static void Redeem(const std::shared_ptr<GiftInfo>& gift);
  static void ActuallyRedeem(const GiftInfo& gift);

  // The mint keys and "mintHidden" true, when the gift has a mint id.
  static void SetAlphaMetaData(const GiftInfo& gift, InventoryItemInfo& record);
  // The custom data of an avatar clothing gift; other gifts leave the record alone.
  static void SetCustomMetaData(const GiftInfo& gift, InventoryItemInfo& record);
  static void SetGummyFlavorMetaData(const GiftInfo& gift, InventoryItemInfo& record);
  static void SetSweetHeartFlavorMetaData(const GiftInfo& gift, InventoryItemInfo& record);
};

}  // namespace Xt
