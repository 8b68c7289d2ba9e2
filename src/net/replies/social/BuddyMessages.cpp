/*
 * Decodes buddy, block, favorite and friend point replies, each constructor reading its fields
 * from Data in wire order. User and buddy lists start with a count that drives the loop, and
 * optional last fields are detected from the size of Params. The buddy list takes two passes:
 * plain entries first, then users and buddies made from them.
 */
#include "net/replies/social/BuddyMessages.h"

#include <utility>

#include "model/UserInfo.h"
#include "net/NetSocial.h"

namespace {

// Stricter than ReadBool, which is true for any text but "0": a "2" is false here and true there,
// so the two are not interchangeable.
bool OnlyOne(XtReader& reader) { return reader.ReadString() == "1"; }

std::vector<UsernameInfo> ReadUsernameInfos(XtReader& reader) {
  std::vector<UsernameInfo> users;
  // A zero or negative count gives an empty list. Nothing is reserved from the count, so one that
  // is too large fails in the reader when the fields run out.
  for (int32_t n = reader.ReadInt(); n > 0; --n) users.push_back(reader.ReadUsernameInfo());
  return users;
}

// One buddy entry as read, before any user is registered.
struct BuddyEntry {
  std::string userName;
  UserNameStatus status;
  std::string avatarName;
  int64_t avatarDbId = 0;
  AccountType accountType;
  std::string dbUserId;
};

// The flag must match the section being read: an online entry has six fields and an offline one
// four, so the wrong value shifts all later reads. Offline entries keep an empty avatar name and
// id 0.
std::vector<BuddyEntry> ReadBuddyEntries(XtReader& reader, bool online) {
  std::vector<BuddyEntry> entries;
  for (int32_t n = reader.ReadInt(); n > 0; --n) {
    BuddyEntry e;
    e.userName = reader.ReadString();
    e.status = reader.ReadEnumInt<UserNameStatus>();
    if (online) {
      e.avatarName = reader.ReadString();
      e.avatarDbId = reader.ReadLong();
    }
    e.accountType = reader.ReadEnumInt<AccountType>();
    e.dbUserId = reader.ReadString();
    entries.push_back(std::move(e));
  }
  return entries;
}

// The user's fields are set before it is moved into the buddy, as the local pointer is empty
// afterwards.
std::shared_ptr<BuddyInfo> MakeBuddy(const BuddyEntry& e, bool online) {
  auto user = UserInfo::Create(e.userName, e.status, -1);
  user->userNameStatus = e.status;
  user->accountType = e.accountType;
  return NetSocial::MakeBuddy(std::move(user), online, e.dbUserId, e.avatarName, e.avatarDbId);
}

}  // namespace

BuddyListMessage::BuddyListMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  const std::vector<BuddyEntry> online = ReadBuddyEntries(Data, true);
  // Both sections are read before the first MakeBuddy, so a reply cut short in the offline part
  // throws before any user is created.
  const std::vector<BuddyEntry> offline = ReadBuddyEntries(Data, false);
  for (const BuddyEntry& e : online) OnlineBuddies.push_back(MakeBuddy(e, true));
  for (const BuddyEntry& e : offline) OfflineBuddies.push_back(MakeBuddy(e, false));
}

BlockListMessage::BlockListMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)), BlockedUsers(ReadUsernameInfos(Data)) {}

FavoriteListMessage::FavoriteListMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)), Users(ReadUsernameInfos(Data)) {}

BuddyAddMessage::BuddyAddMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Flag = Data.ReadEnumInt<BuddyAddFlag>();
  Username = Data.ReadString();
  // The flag is element 2 and the name element 3, so a status at element 4 needs at least 5
  // elements.
  if (Params().size() > 4) UserNameStatus = Data.ReadEnumInt<::UserNameStatus>();
}

BuddyAddRequestMessage::BuddyAddRequestMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Username = Data.ReadString();
  // With no flag in front, the status is element 3, one earlier than in BuddyAddMessage.
  if (Params().size() > 3) UserNameStatus = Data.ReadEnumInt<::UserNameStatus>();
}

BuddyAddConfirmMessage::BuddyAddConfirmMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Username = Data.ReadString();
  IsOnline = OnlyOne(Data);
  UserNameStatus = Data.ReadEnumInt<::UserNameStatus>();
  DbUserId = Data.ReadString();
}

BuddyStatusMessage::BuddyStatusMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Username = Data.ReadString();
  UserNameStatus = Data.ReadEnumInt<::UserNameStatus>();
  // The online flag follows the name status here, but comes before it in BuddyAddConfirmMessage.
  IsOnline = OnlyOne(Data);
  Flag = Data.ReadEnumInt<BuddyStatusFlag>();
  NewUsername = Data.ReadString();
}

BuddyRemoveMessage::BuddyRemoveMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)), Username(Data.ReadString()) {}

BuddyRoomMessage::BuddyRoomMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  RoomName = Data.ReadString();
  RoomDefId = Data.ReadDefId();
  RoomDisplayName = Data.ReadString();
  RoomDisplayNameDefId = Data.ReadDefId();
  IsMinigame = Data.ReadBool();
  // Five fields from element 2 end at element 6, so the language is element 7; without it, English
  // stays.
  if (Params().size() >= 8) Language = Data.ReadEnumInt<LanguageId>();
}

UserBlockMessage::UserBlockMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Username = Data.ReadString();
  UserNameStatus = Data.ReadEnumInt<::UserNameStatus>();
  Status = Data.ReadBool();
}

UserUnblockMessage::UserUnblockMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Username = Data.ReadString();
  // Only "1" counts here, unlike the status in UserBlockMessage.
  Status = OnlyOne(Data);
}

BuddyRoomJoinMessage::BuddyRoomJoinMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Status = OnlyOne(Data);
  // On failure the name is not read, so a reply that ends after the status is still valid.
  if (Status) RoomName = Data.ReadString();
}

BuddyPackListMessage::BuddyPackListMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  for (int32_t n = Data.ReadInt(); n > 0; --n) {
    Buddy buddy;
    buddy.name = Data.ReadString();
    buddy.level = Data.ReadInt();
    // Peeking leaves the cursor in place, so FromReader starts on the crest's first field. A lone
    // "0" must still be consumed, or the next buddy's name would be read from it.
    if (Data.PeekString() == "0") Data.ReadString();
    else buddy.crest = PackCrestInfo::FromReader(Data);
    Buddies.push_back(std::move(buddy));
  }
}

FriendPointClaimMessage::FriendPointClaimMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)), newClaimablePointCount(Data.ReadInt()) {}

FriendPointSendMessage::FriendPointSendMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)), newSendablePointCount(Data.ReadInt()) {}

FriendPointStatusMessage::FriendPointStatusMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  sendablePoints = Data.ReadInt();
  claimablePoints = Data.ReadInt();
  // The arrays lie back to back, so the second starts where the first read stops.
  outstandingUUIDs = Data.ReadStringArray();
  claimableUUIDs = Data.ReadStringArray();
}

FavoriteAddMessage::FavoriteAddMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Success = Data.ReadBool();
  Username = Data.ReadString();
  UserNameStatus = Data.ReadEnumInt<::UserNameStatus>();
}

FavoriteRemoveMessage::FavoriteRemoveMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Success = Data.ReadBool();
  Username = Data.ReadString();
}
