/*
 * Turns each call into one short command with its ids as text and hands it to
 * NetworkManager::MakeRequest through Send. Nothing is stored and no result is returned, so a
 * caller does not learn from these methods whether its request went out.
 */
#include "net/requests/CollectionXtHandler.h"

#include <utility>

#include "net/connection/NetworkManager.h"
#include "util/InvariantNumber.h"

namespace {

// The one place that holds the routing flags, so the six requests cannot drift apart.
void Send(std::string_view cmd, NetworkManager::Params params) {
  NetworkManager::MakeRequest(cmd, std::move(params), true, false, true, false);
}

}  // namespace

void CollectionXtHandler::RequestCollectionsForPack(int32_t packId) { Send("!gp", {Invariant::ToString(packId)}); }

void CollectionXtHandler::RequestCollectionsForPackUsers(int32_t packId, const std::string& collectionDefId) {
  Send("!pu", {Invariant::ToString(packId), collectionDefId});
}

void CollectionXtHandler::RequestCollectionsForUser(const std::string& userName) { Send("!gu", {userName}); }

void CollectionXtHandler::RequestTopPacksForCollections(const std::string& collectionDefId) {
  Send("!tp", {collectionDefId});
}

void CollectionXtHandler::RequestTopAllTimePacksForCollections(const std::string& collectionDefId) {
  Send("!tpa", {collectionDefId});
}

void CollectionXtHandler::RequestTopUsersForCollections(const std::string& collectionDefId) {
  Send("!tu", {collectionDefId});
}
