/*
 * Applies pet replies to the local player's data and passes them on to CoreMessageManager. Where a
 * handler changes pets, avatars, coins or counters, it does so before the post, so that listeners
 * read the new state. The merge reply is the exception: it is posted first, and its gift is
 * redeemed afterwards. Without a local user the changes to that user are skipped, but the reply is
 * still posted.
 */
#include "net/handlers/pet/PetHandler.h"

#include "core/messaging/CoreMessageManager.h"
#include "model/AvatarInfo.h"
#include "model/GiftInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/CurrencyUpdate.h"
#include "net/replies/EventParams.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/gift/GiftHandler.h"
#include "net/replies/pet/PetMessages.h"
#include "util/InvariantNumber.h"

namespace Xt {

namespace {

// Shared by pet and egg purchases. A failed purchase is posted too, so that listeners learn of it,
// but only a successful one is followed by the currency update.
void SendPetPurchase(PetBuyMessage& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnPetBuy, message);
  if (message.Success()) SendCurrencyUpdate(message);
}

void AddFantasyPets(UserInfo& me, const PetFantasyPetsMessage& message) {
  // Either pet may be missing from the reply, so each is checked on its own: a reply can add none,
  // one or both.
  if (message.FantasyPet) me.AddPet(message.FantasyPet, false, true);
  if (message.FantasyPetTwin) me.AddPet(message.FantasyPetTwin, false, true);
}

}  // namespace

void PetHandler::HandlePetBuy(const std::shared_ptr<PetBuyMessage>& message) { SendPetPurchase(*message); }

void PetHandler::HandlePetEggBuy(const std::shared_ptr<PetEggBuyMessage>& message) { SendPetPurchase(*message); }

void PetHandler::HandlePetRecycle(const std::shared_ptr<PetRecycleMessage>& message) {
  // Recycling the active pet leaves the player without one, so listeners get a switch notice with
  // a null pet before they hear of the recycling.
  if (message->Success() && message->ActivePet) {
    auto me = UserInfo::Me::User();
    // The local user's server id goes in as text, or an empty string when there is no local user.
    PetSwitchMessage notice(true, nullptr, me ? Invariant::ToString(me->sfsUserId()) : std::string());
    // Copied so that the notice refers to the same pet slot as the reply.
    notice.ForSecondaryPet = message->ForSecondaryPet;
    CoreMessageManager::SendTaggedMessage(NetworkEventID::OnPetSwitch, notice);
  }
  CoreMessageManager::SendMessage(NetworkEventID::OnPetRecycle, *message);
  if (message->Success()) SendCurrencyUpdate(*message);
}

void PetHandler::HandlePetSwitch(const std::shared_ptr<PetSwitchMessage>& message) {
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnPetSwitch, *message);
}

void PetHandler::HandlePetList(const std::shared_ptr<PetListMessage>&) {}

void PetHandler::HandlePetRename(const std::shared_ptr<PetRenameMessage>& message) {
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnPetRename, *message);
}

void PetHandler::HandlePetStatUpdate(const std::shared_ptr<PetStatUpdateMessage>& message) {
  CoreMessageManager::SendTaggedMessage(*message);
}

void PetHandler::HandlePetSickness(const std::shared_ptr<PetSicknessMessage>& message) {
  CoreMessageManager::SendTaggedMessage(*message);
  // A sickness reply may come without pet data; then no stat notice can be built and the post
  // above is all that happens.
  if (!message->PetInfo) return;
  PetStatUpdateMessage notice(message->PetInfo);
  CoreMessageManager::SendTaggedMessage(notice);
}

void PetHandler::HandlePetTreasure(const std::shared_ptr<PetTreasureMessage>& message) {
  // Only a successful treasure counts towards the day, while the post goes out either way.
  if (message->Success()) ++UserInfo::Me::PetTreasureDailyCount;
  CoreMessageManager::SendMessage(*message);
}

void PetHandler::HandlePetLevelPurchase(const std::shared_ptr<PetLevelPurchaseMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}

void PetHandler::HandlePetExpeditionStart(const std::shared_ptr<PetExpeditionStartMessage>& message) {
  if (auto me = UserInfo::Me::User()) {
    for (const auto& data : message->Pets) {
      auto pet = me->GetPetWithInvId(data.PetInvId, true);
      // An unknown inventory id skips just that entry; the other pets of the reply are still
      // updated.
      if (!pet) continue;
      pet->expeditionDefID = data.ExpeditionDefId;
      pet->lastExpeditionStartDate = data.StartTime;
      pet->stats.energy = data.PetEnergy;
    }
  }
  CoreMessageManager::SendMessage(*message);
}

void PetHandler::HandlePetExpeditionComplete(const std::shared_ptr<PetExpeditionCompleteMessage>& message) {
  // The id is set back to "0" before the post, so listeners no longer see the finished expedition
  // on this pet.
  if (message->Pet) message->Pet->expeditionDefID = "0";
  CoreMessageManager::SendMessage(*message);
}

void PetHandler::HandlePetExpeditionCompleteMulti(const std::shared_ptr<PetExpeditionCompleteMultiMessage>& message) {
  // Three entries give three separate posts, an empty list none. Entries must not be null, as the
  // single handler dereferences them.
  for (const auto& pet : message->Pets) HandlePetExpeditionComplete(pet);
}

void PetHandler::HandlePetAdoptionTokenRedeem(const std::shared_ptr<PetAdoptionTokenRedeemMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}

void PetHandler::HandlePetAdoptionMachineUsed(const std::shared_ptr<PetAdoptionTokenMachineUsedMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}

void PetHandler::HandlePetEggHatch(const std::shared_ptr<PetEggHatchMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnPetEggHatch, *message);
}

void PetHandler::HandlePetRoomEggHatch(const std::shared_ptr<PetRoomEggHatchMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnPetRoomEggHatch, *message);
}

void PetHandler::HandlePetMerge(const std::shared_ptr<PetMergeMessage>& message) {
  CoreMessageManager::SendMessage(*message);
  if (!message->pedestal) return;
  // The gift is entered under its inventory id before Redeem is called on it; an entry already
  // under that id is replaced.
  UserInfo::Me::gifts[message->pedestal->invId] = message->pedestal;
  GiftHandler::Redeem(message->pedestal);
}

void PetHandler::HandlePetFantasyWish(const std::shared_ptr<PetFantasyWishMessage>& message) {
  auto me = UserInfo::Me::User();
  if (message->Success && me) {
    // The granted pets are added before the coins that paid for them are removed, each coin by its
    // inventory id.
    AddFantasyPets(*me, *message);
    for (const int32_t coin : message->RemovedCoinInvIds) UserInfo::Me::RemoveDenAccessoryFromInventory(coin);
  }
  CoreMessageManager::SendMessage(*message);
}

void PetHandler::HandlePetFantasyWellUsed(const std::shared_ptr<PetFantasyWellUsedMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}

void PetHandler::HandlePetFantasyWishAvatar(const std::shared_ptr<PetFantasyWishAvatarMessage>& message) {
  auto me = UserInfo::Me::User();
  if (message->Success && me) {
    me->RemovePet(message->RemovedFantasyPetInvId);
    // A negative id means that no coin was used: -1 is skipped, while 0 is a real id and is
    // removed.
    if (message->RemovedWishingCoinInvId >= 0)
      UserInfo::Me::RemoveDenAccessoryFromInventory(message->RemovedWishingCoinInvId);
    if (message->AvatarInfo) me->AddAvatar(message->AvatarInfo);
  }
  CoreMessageManager::SendMessage(*message);
}

void PetHandler::HandlePetFantasyRecycle(const std::shared_ptr<PetFantasyRecycleMessage>& message) {
  auto me = UserInfo::Me::User();
  if (message->Success && me) {
    AddFantasyPets(*me, *message);
    // Runs after the resulting pets were added; every id listed as used up is removed, and an
    // empty list removes nothing.
    for (const int32_t id : message->RemovedFantasyPetInvIds) me->RemovePet(id);
  }
  CoreMessageManager::SendMessage(*message);
}

void PetHandler::HandlePetFantasyRefine(const std::shared_ptr<PetFantasyRefineMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}

}  // namespace Xt
