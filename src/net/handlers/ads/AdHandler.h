#pragma once
// Handlers of the ad and airdrop answers. "ads" and "admb" post under their "Network." keys;
// "aca" posts by class name; any "ari" (its fields unread) posts "airdropRedeem" without values.
#include <memory>

#include "net/replies/XtRouter.h"

class AdStartMessage;
class AdMysteryBoxRedeemMessage;
class GetCurrentAirdropsMessage;

namespace Xt {

class AdHandler {
 public:
  static void HandleStart(const std::shared_ptr<AdStartMessage>& message);
  static void HandleMysteryBoxRedeem(const std::shared_ptr<AdMysteryBoxRedeemMessage>& message);
};

class AirdropHandler {
 public:
  static void HandleGetCurrentAirdrops(const std::shared_ptr<GetCurrentAirdropsMessage>& message);
  static void HandleAirdropItemRedeemSuccess(const XtRouter::FieldsPtr& data);
};

}  // namespace Xt
