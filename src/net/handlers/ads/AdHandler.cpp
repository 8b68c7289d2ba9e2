/*
 * Passes ad and airdrop answers on to the bus without keeping any state. The airdrop redeem
 * handler takes raw fields rather than a payload, so its signature fits the raw form of route.
 */
#include "net/handlers/ads/AdHandler.h"

#include "core/messaging/CoreMessageManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/ads/AdMessages.h"
#include "net/replies/ads/GetCurrentAirdropsMessage.h"

namespace Xt {

void AdHandler::HandleStart(const std::shared_ptr<AdStartMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnAdStartResponse, *message);
}

void AdHandler::HandleMysteryBoxRedeem(const std::shared_ptr<AdMysteryBoxRedeemMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnAdMysteryBoxResponse, *message);
}

void AirdropHandler::HandleGetCurrentAirdrops(const std::shared_ptr<GetCurrentAirdropsMessage>& message) {
  // No key is given, so listeners have to subscribe by payload type.
  CoreMessageManager::SendMessage(*message);
}

void AirdropHandler::HandleAirdropItemRedeemSuccess(const XtRouter::FieldsPtr&) {
  CoreMessageManager::SendMessage(NetworkEventID::OnAirdropRedeemSuccess);
}

}  // namespace Xt
