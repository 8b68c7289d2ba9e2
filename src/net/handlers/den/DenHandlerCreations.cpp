/*
 * Handles replies about player-made den creations: masterpieces, master blocks and music
 * sequences. Successful purchases put the bought record into the local player's den items, then
 * post both a specific event and the general den accessory purchase event. Creator replies for
 * blocks and songs look up the owner by user name and fill in the matching record in that owner's
 * inventory. BindDenCreationRoute ties the reply codes to these handlers.
 */
#include <memory>
#include <string_view>

#include "core/messaging/CoreMessageManager.h"
#include "model/DenAccessoryInfo.h"
#include "model/DenAudioItemInfo.h"
#include "model/MasterBlockItemInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/CurrencyUpdate.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/XtRouteBindings.h"
#include "net/replies/den/DenCreationMessages.h"
#include "net/handlers/den/DenHandler.h"
#include "net/services/MasterblockService.h"

namespace Xt {

namespace {

// Adds the bought record to the local player's den items, which also makes the player its owner.
void AddBought(const DenItemBuyMessage& message) {
  // Does nothing when there is no local player or the reply brought no item record.
  if (const auto me = UserInfo::Me::User(); me && message.DenItemInfo) me->AddDenAccessory(message.DenItemInfo);
}

}  // namespace

void DenHandler::HandleMasterpieceList(const std::shared_ptr<MasterpieceListMessage>& message) {
  CoreMessageManager::SendTaggedMessage(*message);
}

void DenHandler::HandleMasterpieceCreator(const std::shared_ptr<MasterpieceCreatorInfoMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}

void DenHandler::HandleMasterpieceCreatorBatch(const std::shared_ptr<MasterpieceCreatorBatchInfoMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}

void DenHandler::HandleMasterpieceByWithCurrency(const std::shared_ptr<DenItemBuyMessage>& message) {
  if (message->Success()) {
    AddBought(*message);
    SendCurrencyUpdate(*message);
  }
  // Both events are sent on failure too. The second reaches listeners that follow den item
  // purchases in general, so they need not know about masterpieces.
  CoreMessageManager::SendMessage(NetworkEventID::OnMasterpieceBuyWithCurrency, *message);
  CoreMessageManager::SendMessage(NetworkEventID::OnDenAccessoryBuy, *message);
}

void DenHandler::HandleMasterpieceByWithToken(const std::shared_ptr<DenItemBuyMessage>& message) {
  if (message->Success()) {
    AddBought(*message);
    // For a token purchase the balance field holds an inventory id, not an amount: a value of 57
    // removes the den item with inventory id 57. That is why no currency update is sent here, as
    // it would announce the id as a balance.
    UserInfo::Me::RemoveDenAccessoryFromInventory(message->CurrencyBalance());
  }
  CoreMessageManager::SendMessage(NetworkEventID::OnMasterpieceBuyWithToken, *message);
  CoreMessageManager::SendMessage(NetworkEventID::OnDenAccessoryBuy, *message);
}

// Stores the creator on the owner's matching block, then posts the reply. An unknown owner or a
// block that is not found skips only the storing.
void DenHandler::HandleMasterBlockCreatorInfo(const std::shared_ptr<MasterBlockCreatorInfoMessage>& message) {
  if (const auto owner = UserInfo::GetByUserName(message->OwnerUsername)) {
    for (const auto& item : owner->denAccessories()) {
      // Den items are of mixed types, and the cast yields null for other types and for empty
      // entries, so both are passed over. The search ends at the first matching UUID.
      auto* block = dynamic_cast<MasterBlockItemInfo*>(item.get());
      if (block && block->masterBlockUUID == message->MasterBlockUUID) {
        block->creatorInfo = message->Info;
        break;
      }
    }
  }
  CoreMessageManager::SendTaggedMessage(*message);
}

void DenHandler::HandleMasterBlockBuy(const std::shared_ptr<MasterBlockBuyMessage>& message) {
  if (message->Success()) {
    AddBought(*message);
    SendCurrencyUpdate(*message);
  }
  // The specific event goes out by message type, the general purchase event under its own key.
  CoreMessageManager::SendMessage(*message);
  CoreMessageManager::SendMessage(NetworkEventID::OnDenAccessoryBuy, *message);
}

// An approval posts no event; it requests the block from the service by UUID. A failed reply, an
// unknown inventory id or an item that is not a master block ends without a request.
void DenHandler::HandleMasterBlockApprove(const std::shared_ptr<MasterBlockApproveMessage>& message) {
  if (!message->Success()) return;
  const auto item = UserInfo::Me::GetDenAccessoryByInvId(message->invId);
  if (const auto* block = dynamic_cast<const MasterBlockItemInfo*>(item.get()))
    MasterblockService::Get(block->masterBlockUUID, nullptr);
}

// Updates the creator name on the first song of the owner with this UUID. Nothing is posted, so a
// reader sees the new name only on its next look at the record.
void DenHandler::HandleMusicSequenceCreatorInfo(const std::shared_ptr<MusicSequenceCreatorInfoMessage>& message) {
  const auto owner = UserInfo::GetByUserName(message->OwnerUsername);
  if (!owner) return;
  for (const auto& song : owner->denAudio()) {
    if (song && song->CustomUUID == message->MusicSequenceUUID) {
      song->CreatorUserName = message->Info.userName;
      return;
    }
  }
}

// Matching is on the whole code, so "dMc" and "dMcb" stay apart. The currency and token purchases
// share one message type, and only the code decides which handler interprets its balance field.
bool BindDenCreationRoute(std::string_view code, std::string_view handlerClass, XtRouter::ShouldQueuePredicate rule,
                          bool allowRedundant) {
  const RouteBinding b{code, handlerClass, rule, allowRedundant};
  if (code == "dMl") return b.Bind(&DenHandler::HandleMasterpieceList);
  if (code == "dMc") return b.Bind(&DenHandler::HandleMasterpieceCreator);
  if (code == "dMcb") return b.Bind(&DenHandler::HandleMasterpieceCreatorBatch);
  if (code == "dMbc") return b.Bind(&DenHandler::HandleMasterpieceByWithCurrency);
  if (code == "dMbt") return b.Bind(&DenHandler::HandleMasterpieceByWithToken);
  if (code == "MBc") return b.Bind(&DenHandler::HandleMasterBlockCreatorInfo);
  if (code == "MBb") return b.Bind(&DenHandler::HandleMasterBlockBuy);
  if (code == "MBa") return b.Bind(&DenHandler::HandleMasterBlockApprove);
  return false;
}

}  // namespace Xt
