#pragma once
// Payloads of the collection replies, read in sequence from element 2 with the collection
// readers. Tables hold each collection def id once: a repeated def id fails the reply, as does a
// record cut short or a number field that does not read.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/messaging/IMessage.h"
#include "net/replies/CollectionUtils.h"
#include "net/replies/XtMessage.h"

// "!uu": user records until the reply ends.
class CollectionUpdateForUserMessage : public XtMessage {
  KVRT_TYPE(CollectionUpdateForUserMessage, XtMessage, "CollectionUpdateForUserMessage")

 public:
  explicit CollectionUpdateForUserMessage(std::shared_ptr<const Fields> inData);
  std::vector<UserCollectionData> Collections;
};

// "!gp": pack records until the reply ends; the pack id is the last record's (0 with none), the tag.
class CollectionsForPackMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(CollectionsForPackMessage, XtMessage, "CollectionsForPackMessage")

 public:
  explicit CollectionsForPackMessage(std::shared_ptr<const Fields> inData);
  const std::string& GetTag() const override { return tag_; }
  std::map<std::string, PackCollectionData> Collections;
  int32_t PackId = 0;

 private:
  std::string tag_;
};

// "!pu": user records until the reply ends.
class CollectionsForPackUsersMessage : public XtMessage {
  KVRT_TYPE(CollectionsForPackUsersMessage, XtMessage, "CollectionsForPackUsersMessage")

 public:
  explicit CollectionsForPackUsersMessage(std::shared_ptr<const Fields> inData);
  std::vector<UserCollectionData> Collections;
};

// "!gu": user records until the reply ends; the user is the last record's, the tag its name. A
// user the registry knows gets the table as its collections.
class CollectionsForUserMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(CollectionsForUserMessage, XtMessage, "CollectionsForUserMessage")

 public:
  explicit CollectionsForUserMessage(std::shared_ptr<const Fields> inData);
  const std::string& GetTag() const override { return UsernameInfo.userName; }
  std::map<std::string, UserCollectionData> Collections;
  ::UsernameInfo UsernameInfo;
};

// "!tp": a count, that many pack records, a flag (true but for "0") and then the own pack's record.
class CollectionGetTopPacksMessage : public XtMessage {
  KVRT_TYPE(CollectionGetTopPacksMessage, XtMessage, "CollectionGetTopPacksMessage")

 public:
  explicit CollectionGetTopPacksMessage(std::shared_ptr<const Fields> inData);
  std::vector<PackCollectionData> TopPacks;
  std::optional<PackCollectionData> MyPack;
};

// "!tpa": the all-time board, read as "!tp".
class CollectionGetTopAllTimePacksMessage : public CollectionGetTopPacksMessage {
  KVRT_TYPE(CollectionGetTopAllTimePacksMessage, CollectionGetTopPacksMessage, "CollectionGetTopAllTimePacksMessage")

 public:
  using CollectionGetTopPacksMessage::CollectionGetTopPacksMessage;
};

// "!tu": user records until the reply ends, in rank order.
class CollectionGetTopUsersMessage : public XtMessage {
  KVRT_TYPE(CollectionGetTopUsersMessage, XtMessage, "CollectionGetTopUsersMessage")

 public:
  explicit CollectionGetTopUsersMessage(std::shared_ptr<const Fields> inData);
  std::vector<UserCollectionData> TopUsers;
};
