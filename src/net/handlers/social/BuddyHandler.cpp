/*
 * Passes buddy, block, favourite and friend-point replies on to the message bus, one post per
 * reply, keeping no state and reporting no result. Two forms of SendMessage are used: one names a
 * NetworkEventID key, the other takes just the payload, whose type then identifies the event. A
 * listener has to register in the matching form, so moving a handler from one form to the other
 * means moving its listeners too.
 */
#include "net/handlers/social/BuddyHandler.h"

#include "core/messaging/CoreMessageManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/social/BuddyMessages.h"

namespace Xt {

// The pointer is dereferenced without a test, here and in the handlers below, so callers must pass
// a non-null message. The bus is handed the message object, not the shared pointer.
void BuddyHandler::HandleBuddyList(const std::shared_ptr<BuddyListMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnBuddyList, *message);
}

void BuddyHandler::HandleBlockList(const std::shared_ptr<BlockListMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnBlockList, *message);
}

void BuddyHandler::HandleBuddyAdd(const std::shared_ptr<BuddyAddMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnBuddyAdd, *message);
}

void BuddyHandler::HandleBuddyAddRequest(const std::shared_ptr<BuddyAddRequestMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnBuddyAddRequest, *message);
}

void BuddyHandler::HandleBuddyAddConfirm(const std::shared_ptr<BuddyAddConfirmMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnBuddyAddConfirm, *message);
}

void BuddyHandler::HandleBuddyStatus(const std::shared_ptr<BuddyStatusMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnBuddyStatus, *message);
}

void BuddyHandler::HandleBuddyRemove(const std::shared_ptr<BuddyRemoveMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnBuddyRemove, *message);
}

void BuddyHandler::HandleBuddyRoom(const std::shared_ptr<BuddyRoomMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnBuddyRoom, *message);
}

void BuddyHandler::HandleUserBlock(const std::shared_ptr<UserBlockMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnUserBlock, *message);
}

void BuddyHandler::HandleUserUnblock(const std::shared_ptr<UserUnblockMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnUserUnblock, *message);
}

void BuddyHandler::HandleBuddyRoomJoin(const std::shared_ptr<BuddyRoomJoinMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnBuddyRoomJoin, *message);
}

void BuddyHandler::HandleBuddyPackList(const std::shared_ptr<BuddyPackListMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnBuddyPackList, *message);
}

// No key from here on: the payload's type takes its place, so changing the message class of one of
// these handlers also changes which listeners are reached.
void BuddyHandler::HandleFavoriteList(const std::shared_ptr<FavoriteListMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}

void BuddyHandler::HandleFavoriteAdd(const std::shared_ptr<FavoriteAddMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}

void BuddyHandler::HandleFavoriteRemove(const std::shared_ptr<FavoriteRemoveMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}

void BuddyHandler::HandleFriendPointClaim(const std::shared_ptr<FriendPointClaimMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}

void BuddyHandler::HandleFriendPointSend(const std::shared_ptr<FriendPointSendMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}

void BuddyHandler::HandleFriendPointStatus(const std::shared_ptr<FriendPointStatusMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}

}  // namespace Xt
