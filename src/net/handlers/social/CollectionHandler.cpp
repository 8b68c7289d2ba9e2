/*
 * Stores collection updates in the user records and forwards the other collection replies to the
 * bus. Only the update handler changes shared data; the rest keep nothing and differ in whether
 * they post with a tag, a key or the payload type alone.
 */
#include "net/handlers/social/CollectionHandler.h"

#include "core/messaging/CoreMessageManager.h"
#include "model/UserInfo.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/social/CollectionMessages.h"

namespace Xt {

// Each record is copied into a new object, so it outlives the message, and anyone holding the
// earlier pointer keeps the earlier data. If two records share user and def id, the later one
// wins. Entries that the message does not mention stay as they were.
void CollectionHandler::HandleGetCollectionUpdateForUser(const std::shared_ptr<CollectionUpdateForUserMessage>& m) {
  for (const UserCollectionData& record : m->Collections)
    if (const auto user = UserInfo::GetByUserName(record.usernameInfo.userName))
      user->collections[record.defId] = std::make_shared<UserCollectionData>(record);
}

void CollectionHandler::HandleGetPackCollections(const std::shared_ptr<CollectionsForPackMessage>& m) {
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnGetPackCollections, *m);
}

void CollectionHandler::HandleGetPackUserCollections(const std::shared_ptr<CollectionsForPackUsersMessage>& m) {
  CoreMessageManager::SendMessage(NetworkEventID::OnGetPackUserCollections, *m);
}

void CollectionHandler::HandleGetUserCollections(const std::shared_ptr<CollectionsForUserMessage>& m) {
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnGetUserCollections, *m);
}

void CollectionHandler::HandleTopPacksForCollection(const std::shared_ptr<CollectionGetTopPacksMessage>& m) {
  CoreMessageManager::SendMessage(NetworkEventID::OnTopPacksForCollection, *m);
}

void CollectionHandler::HandleTopAllTimePacksForCollection(
    const std::shared_ptr<CollectionGetTopAllTimePacksMessage>& m) {
  CoreMessageManager::SendMessage(*m);
}

void CollectionHandler::HandleTopUsersForCollection(const std::shared_ptr<CollectionGetTopUsersMessage>& m) {
  CoreMessageManager::SendMessage(NetworkEventID::OnTopUsersForCollection, *m);
}

}  // namespace Xt
