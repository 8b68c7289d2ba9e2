/*
 * Passes potion, status-effect and crafting replies on to CoreMessageManager, with or without a
 * tag. Only the purchase handler also touches local data, and its steps depend on their order:
 * inventory, reply, then currency.
 */
#include "net/handlers/potion/PotionHandler.h"

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/catalogue/PotionDef.h"
#include "model/UserInfoMe.h"
#include "net/replies/CurrencyUpdate.h"
#include "net/replies/EventParams.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/potion/PotionMessages.h"
#include "util/InvariantNumber.h"

namespace Xt {

// The potion enters the inventory before the post, so that a listener can already find it there. A
// failed purchase skips the inventory and the currency update but is still posted.
void PotionHandler::HandlePotionBuy(const std::shared_ptr<PotionBuyMessage>& message) {
  if (message->Success()) {
    // A purchase without a def cannot be added and is logged instead; the reply and the currency
    // update still follow, since the purchase itself succeeded.
    if (message->Def) UserInfo::Me::AddItemToInventory(message->Def, -1, message->InventoryID(), true, {});
    else Dbg::LogError("HandlePotionBuy: potion " + Invariant::ToString(message->InventoryID()) + " has no def");
  }
  CoreMessageManager::SendMessage(NetworkEventID::OnPotionBuy, *message);
  if (!message->Success()) return;
  SendCurrencyUpdate(*message);
}

void PotionHandler::HandlePotionList(const std::shared_ptr<PotionListMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnPotionList, *message);
}

void PotionHandler::HandlePotionRecycle(const std::shared_ptr<PotionRecycleMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnPotionRecycle, *message);
}

void PotionHandler::HandlePotionUse(const std::shared_ptr<PotionUseMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnPotionUse, *message);
}

void StatusEffectHandler::HandleStatusEffectList(const std::shared_ptr<StatusEffectListMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnStatusEffectList, *message);
}

void StatusEffectHandler::HandleStatusEffectRemove(const std::shared_ptr<StatusEffectRemoveMessage>& message) {
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnStatusEffectRemove, *message);
}

void StatusEffectHandler::HandleStatusEffectUpdate(const std::shared_ptr<StatusEffectUpdateMessage>& message) {
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnStatusEffectUpdate, *message);
}

void CraftingHandler::HandleCraftItem(const std::shared_ptr<CraftItemMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}

}  // namespace Xt
