#pragma once
// Request senders of collection progress and the collection leaderboards; all unsigned, to the
// world extension, outside a sub-room, restarting the keep-alive. Pack ids go in decimal.
#include <cstdint>
#include <string>

class CollectionXtHandler {
 public:
  static void RequestCollectionsForPack(int32_t packId);
  static void RequestCollectionsForPackUsers(int32_t packId, const std::string& collectionDefId);
  static void RequestCollectionsForUser(const std::string& userName);
  static void RequestTopPacksForCollections(const std::string& collectionDefId);
  static void RequestTopAllTimePacksForCollections(const std::string& collectionDefId);
  static void RequestTopUsersForCollections(const std::string& collectionDefId);
};
