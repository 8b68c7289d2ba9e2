/*
 * Carries out the calls declared in model/RecordRequests.h by handing them to the request handlers
 * and services under net. The calls that send pass their arguments on, nearly all unchanged. The
 * calls that take a reply callback send nothing: they register with CoreMessageManager and unwrap
 * the message, so the caller's function sees only the payload. A caller that wants an answer
 * therefore needs both a registration and a request. The one state kept here is the creator info
 * listener.
 */
#include "model/RecordRequests.h"

#include <utility>

#include "core/messaging/CoreMessageManager.h"
#include "engine/Texture2D.h"
#include "net/replies/den/DenReplyMessages.h"
#include "net/replies/den/MasterpieceCreatorInfoMessage.h"
#include "net/replies/event/EventMessages.h"
#include "net/requests/AvatarXtHandler.h"
#include "net/requests/ClothingXtHandler.h"
#include "net/requests/DenItemXtHandler.h"
#include "net/requests/LikesCounterXtHandler.h"
#include "net/requests/TradeXtHandler.h"
#include "net/requests/UserVarXtHandler.h"
#include "net/services/LikesCounterService.h"
#include "net/services/MusicSequencerService.h"

namespace {

// The single slot shared by listening and stopping, built on first use. Stopping has to name the
// same callback that was added, and the caller holds no handle to it, so it is kept here.
MessageCallback<MasterpieceCreatorInfoMessage>& CreatorInfoListener() {
  static MessageCallback<MasterpieceCreatorInfoMessage> callback;
  return callback;
}

}  // namespace

void RecordRequests::UseDenAccessory(int32_t invId, const std::vector<std::string>& parameters) {
  DenItemXtHandler::UseDenAccessory(invId, parameters);
}

void RecordRequests::RequestGiftStationChangeSettings(int32_t invId, int32_t settings) {
  DenItemXtHandler::RequestGiftStationChangeSettings(invId, settings);
}

void RecordRequests::RequestMasterpieceCreatorUsername(const std::string& ownerUserName, const std::string& imageUUID) {
  DenItemXtHandler::RequestMasterpieceCreatorUsername(ownerUserName, imageUUID);
}

// A functor with its own state, so each call's callback is its own: a removal queued during a
// delivery must not take away the next request's listener.
void RecordRequests::ListenForMasterpieceCreatorInfo(std::function<void(const UsernameInfo&)> onInfo) {
  // The slot is filled before it is added, so what CoreMessageManager receives is the new
  // callback, and a later stop finds that one. The caller's function is moved into the lambda and
  // lives as long as the callback does.
  CreatorInfoListener() = MessageCallback<MasterpieceCreatorInfoMessage>(
      [onInfo = std::move(onInfo)](MasterpieceCreatorInfoMessage& m) { onInfo(m.Info); });
  CoreMessageManager::AddListener(CreatorInfoListener());
}

void RecordRequests::StopListeningForMasterpieceCreatorInfo() {
  CoreMessageManager::RemoveListener(CreatorInfoListener());
}

void RecordRequests::OnDenItemUse(const std::string& tag, std::function<void(XtReader& data)> onReply) {
  // The tag goes to CoreMessageManager with the registration; the lambda itself does no filtering.
  // The callback gets the reply's own reader by reference, not a copy, so whatever it reads is
  // read from the message itself.
  CoreMessageManager::OnTaggedMessage<DenItemUseMessage>(
      tag, [onReply = std::move(onReply)](DenItemUseMessage& reply) { onReply(reply.Data); });
}

void RecordRequests::OnNewMasterpieceHashId(std::function<void(const std::string& newHashId)> onReply) {
  // Registered by message type alone, without a tag, so nothing here ties a reply to a particular
  // user or item.
  CoreMessageManager::OnMessage<CreateNewLikeMasterpieceHashIdMessage>(
      [onReply = std::move(onReply)](CreateNewLikeMasterpieceHashIdMessage& reply) { onReply(reply.newHashId); });
}

void RecordRequests::CreateNewMasterpieceHashId(const std::string& userName, int32_t invId,
                                                const std::vector<uint8_t>& rawPixels) {
  // The pixels are reduced to a hash here, and only that hash is handed on with the user name and
  // inventory id. The same picture must therefore arrive in the same raw pixel form to give the
  // same hash.
  LikesCounterXtHandler::CreateNewMasterpieceHashId(userName, invId, LikesCounterService::GetHash(rawPixels));
}

void RecordRequests::RequestSetItemMetaData(InventoryItemInfo& item, const std::string& key, const std::string& value,
                                            bool now) {
  AvatarXtHandler::RequestSetItemMetaData(item, key, value, now);
}

void RecordRequests::AddToWishlist(const WishlistItemInfo& entry) { TradeXtHandler::AddToWishlist(entry); }
void RecordRequests::RemoveFromWishlist(int32_t index) { TradeXtHandler::RemoveFromWishlist(index); }

void RecordRequests::SetUserVar(const std::string& defID, int32_t value, bool bitState) {
  UserVarXtHandler::SetUserVar(defID, value, bitState);
}

void RecordRequests::AddOutfit(const std::vector<int32_t>& invIds) { ClothingXtHandler::AddOutfit(invIds); }
void RecordRequests::RemoveOutfit(int32_t index) { ClothingXtHandler::RemoveOutfit(index); }

void RecordRequests::GetSong(const std::string& songUuid, SongCallback onResult) {
  // Unlike the reply registrations above, the callback travels with the request itself, so no
  // separate listener is needed.
  MusicSequencerService::Get(songUuid, std::move(onResult));
}
