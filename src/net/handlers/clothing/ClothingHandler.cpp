/*
 * Forwards parsed clothing replies to the message manager under their event keys and leaves player
 * and inventory state untouched. The two templates of behaviour that recur, a purchase and a list
 * bound to a resolved user, sit in local helpers; the other handlers send directly. Where a
 * handler sends both an event and a currency update, the event goes first. Every handler
 * dereferences its message unchecked, so callers must pass a non-null pointer.
 */
#include "net/handlers/clothing/ClothingHandler.h"

#include <string_view>

#include "core/messaging/CoreMessageManager.h"
#include "net/replies/CurrencyUpdate.h"
#include "net/replies/EventParams.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/clothing/ClothingMessages.h"

namespace Xt {

namespace {

// Takes the base buy message by reference, so ordinary, custom and pet purchases share one path. A
// failed purchase is still posted, which lets listeners react to the refusal, but its balance is
// not announced.
void SendPurchase(std::string_view key, ClothingBuyMessage& message) {
  CoreMessageManager::SendMessage(key, message);
  if (message.Success()) SendCurrencyUpdate(message);
}

// Needs nothing from M but a User member that tests as a condition, so the list messages need no
// common base. When User is empty the reply is dropped without a log entry.
template <class M>
void SendIfUserKnown(std::string_view key, M& message) {
  if (message.User) CoreMessageManager::SendTaggedMessage(key, message);
}

}  // namespace

void ClothingHandler::HandleClothingBuy(const std::shared_ptr<ClothingBuyMessage>& message) {
  SendPurchase(NetworkEventID::OnClothingBuy, *message);
}

void ClothingHandler::HandleCustomClothingBuy(const std::shared_ptr<ClothingBuyCustomMessage>& message) {
  SendPurchase(NetworkEventID::OnClothingCustomBuy, *message);
}

void ClothingHandler::HandleInventory(const std::shared_ptr<ClothingInventoryMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnClothingInventory, *message);
}

void ClothingHandler::HandleClothingChangedList(const std::shared_ptr<ClothingChangedListMessage>& message) {
  SendIfUserKnown(NetworkEventID::OnClothingChangedList, *message);
}

void ClothingHandler::HandleClothingInUseList(const std::shared_ptr<ClothingInUseListMessage>& message) {
  // The condition here is AvatarInfo rather than User, which is why this list does not go through
  // SendIfUserKnown.
  if (message->AvatarInfo) CoreMessageManager::SendTaggedMessage(NetworkEventID::OnClothingInUseList, *message);
}

void ClothingHandler::HandleOutfitList(const std::shared_ptr<ClothingOutfitListMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnOutfitList, *message);
}

void ClothingHandler::HandleClothingRecycle(const std::shared_ptr<ClothingRecycleMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnClothingRecycle, *message);
  // Unlike a purchase, this is not conditional on Success(): each recycle reply announces its
  // balance.
  SendCurrencyUpdate(*message);
}

void ClothingHandler::HandleClothingRecycleAll(const std::shared_ptr<ClothingRecycleAllMessage>& message) {
  // No event of its own is posted, so a failed reply has no effect at all.
  if (message->Success()) SendCurrencyUpdate(*message);
}

void ClothingHandler::HandleClothingUse(const std::shared_ptr<ClothingUseMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnClothingUse, *message);
}

void ClothingHandler::HandlePetClothingBuy(const std::shared_ptr<PetClothingBuyMessage>& message) {
  SendPurchase(NetworkEventID::OnPetClothingBuy, *message);
}

void ClothingHandler::HandlePetClothingChangedList(const std::shared_ptr<PetClothingChangedListMessage>& message) {
  SendIfUserKnown(NetworkEventID::OnPetClothingChangedList, *message);
}

void ClothingHandler::HandlePetClothingInUseList(const std::shared_ptr<PetClothingInUseListMessage>& message) {
  SendIfUserKnown(NetworkEventID::OnPetClothingInUseList, *message);
}

void ClothingHandler::HandlePetClothingInventory(const std::shared_ptr<PetClothingInventoryMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnPetClothingInventory, *message);
}

void ClothingHandler::HandlePetClothingRecycle(const std::shared_ptr<PetClothingRecycleMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnPetClothingRecycle, *message);
  SendCurrencyUpdate(*message);
}

void ClothingHandler::HandlePetClothingUse(const std::shared_ptr<PetClothingUseMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnPetClothingUse, *message);
}

void ClothingHandler::HandleGetUsername(const std::shared_ptr<CustomAvatarClothingNameMessage>& message) {
  // Sent without a user check, unlike the tagged lists above.
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnCustomClothingName, *message);
}

void ClothingHandler::HandleClothingUserFit(const std::shared_ptr<ClothingUserFitMessage>& message) {
  // Uses the overload that takes no event key.
  CoreMessageManager::SendMessage(*message);
}

}  // namespace Xt
