#pragma once
// Handler of the collection replies. "!uu" posts nothing: each record whose user the registry
// knows is stored in that user's collections under its def id; the others are dropped. "!gp"
// (tagged with the pack id), "!gu" (tagged with the user name), "!pu", "!tp" and "!tu" are posted
// under their network keys; "!tpa" by type.
#include <memory>

class CollectionGetTopAllTimePacksMessage;
class CollectionGetTopPacksMessage;
class CollectionGetTopUsersMessage;
class CollectionUpdateForUserMessage;
class CollectionsForPackMessage;
class CollectionsForPackUsersMessage;
class CollectionsForUserMessage;

namespace Xt {

class CollectionHandler {
 public:
  static void HandleGetCollectionUpdateForUser(const std::shared_ptr<CollectionUpdateForUserMessage>& message);
  static void HandleGetPackCollections(const std::shared_ptr<CollectionsForPackMessage>& message);
  static void HandleGetPackUserCollections(const std::shared_ptr<CollectionsForPackUsersMessage>& message);
  static void HandleGetUserCollections(const std::shared_ptr<CollectionsForUserMessage>& message);
  static void HandleTopPacksForCollection(const std::shared_ptr<CollectionGetTopPacksMessage>& message);
  static void HandleTopAllTimePacksForCollection(const std::shared_ptr<CollectionGetTopAllTimePacksMessage>& message);
  static void HandleTopUsersForCollection(const std::shared_ptr<CollectionGetTopUsersMessage>& message);
};

}  // namespace Xt
