/*
 * Turns collection replies into vectors or tables of records through the shared collection
 * readers. Replies whose records are kept in order become vectors, while those for one pack or one
 * user become maps keyed by def id. The per-user reply also writes outside itself: it replaces the
 * collections of the matching registered user, after its own table is complete.
 */
#include "net/replies/social/CollectionMessages.h"

#include <utility>

#include "model/UserInfo.h"
#include "util/InvariantNumber.h"

namespace {

template <class T>
std::vector<T> ReadAll(XtReader& reader) {
  return CollectionUtils::ParseTopCollections<T>(reader);
}

template <class T>
void AddOnce(std::map<std::string, T>& table, T record) {
  // The id is copied first because the record is moved in the same call, and the error text still
  // needs it afterwards.
  const std::string defId = record.defId;
  if (!table.emplace(defId, std::move(record)).second) throw XtReadError("collection " + defId + " repeated");
}

}  // namespace

CollectionUpdateForUserMessage::CollectionUpdateForUserMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)), Collections(ReadAll<UserCollectionData>(Data)) {}

CollectionsForPackMessage::CollectionsForPackMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  for (PackCollectionData& record : ReadAll<PackCollectionData>(Data)) {
    // Taken before the record is moved away. Each pass overwrites it, so records of packs 7 and 9
    // give the tag "9".
    PackId = record.packId;
    AddOnce(Collections, std::move(record));
  }
  tag_ = Invariant::ToString(PackId);
}

CollectionsForPackUsersMessage::CollectionsForPackUsersMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)), Collections(ReadAll<UserCollectionData>(Data)) {}

CollectionsForUserMessage::CollectionsForUserMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  for (UserCollectionData& record : ReadAll<UserCollectionData>(Data)) {
    UsernameInfo = record.usernameInfo;
    AddOnce(Collections, std::move(record));
  }
  const auto user = UserInfo::GetByUserName(UsernameInfo.userName);
  // A reply without records leaves the user's existing collections as they were. A repeated def id
  // has already thrown above, so it can't leave them half replaced.
  if (!user || Collections.empty()) return;
  user->collections.clear();
  // Each entry is a separate copy, so later changes to the user's records don't alter this
  // message.
  for (const auto& [defId, record] : Collections)
    user->collections[defId] = std::make_shared<UserCollectionData>(record);
}

CollectionGetTopPacksMessage::CollectionGetTopPacksMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  for (int32_t n = Data.ReadInt(); n > 0; --n)
    TopPacks.push_back(CollectionUtils::ParseCollectionData<PackCollectionData>(Data));
  // MyPack stays unset when the flag is false, and no further record is read.
  if (Data.ReadBool()) MyPack = CollectionUtils::ParseCollectionData<PackCollectionData>(Data);
}

CollectionGetTopUsersMessage::CollectionGetTopUsersMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)), TopUsers(ReadAll<UserCollectionData>(Data)) {}
