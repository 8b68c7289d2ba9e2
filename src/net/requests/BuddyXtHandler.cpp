/*
 * Maps each buddy, favourite and friend-point action to one command, sent at once through the
 * local Send helper. No state is kept and no reply is awaited here. The friend-point calls ask for
 * a signature, while the others leave it at the default of false.
 */
#include "net/requests/BuddyXtHandler.h"

#include <utility>

#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "util/InvariantNumber.h"

namespace {

using Params = std::vector<std::string>;

void Send(std::string_view cmd, Params params, bool signedRequest = false) {
  NetworkManager::MakeRequest(cmd, std::move(params), true, false, true, signedRequest);
}

// The count comes first because the ids follow as separate parameters: "12" and "40" become "2",
// "12", "40". An empty list becomes just "0" and is still sent.
Params CountThenIds(const BuddyXtHandler::Ids& ids) {
  Params params{Invariant::ToString(static_cast<int64_t>(ids.size()))};
  params.insert(params.end(), ids.begin(), ids.end());
  return params;
}

}  // namespace

void BuddyXtHandler::RequestBuddyAdd(const std::string& userName) {
  // This check guards the add request alone; the other calls pass the name on unchecked.
  if (userName == UserInfo::Me::UserName()) return;
  Send("ba", {userName});
}

void BuddyXtHandler::RequestBuddyAddConfirm(const std::string& userName, bool accepted) {
  Send("bac", {userName, accepted ? "1" : "0"});
}

void BuddyXtHandler::RequestBuddyRemove(const std::string& userName) { Send("bd", {userName}); }
void BuddyXtHandler::RequestBuddyRoom(const std::string& userName) { Send("br", {userName}); }
void BuddyXtHandler::RequestBuddyBlock(const std::string& userName) { Send("bb", {userName}); }
void BuddyXtHandler::RequestBuddyUnblock(const std::string& userName) { Send("bu", {userName}); }
void BuddyXtHandler::RequestBuddyRoomJoin(const std::string& userName) { Send("brj", {userName}); }
void BuddyXtHandler::RequestBuddyPackList() { Send("b#l", {}); }
void BuddyXtHandler::RequestFavoriteAdd(const std::string& userName) { Send("bfa", {userName}); }
void BuddyXtHandler::RequestFavoriteRemove(const std::string& userName) { Send("bfr", {userName}); }
void BuddyXtHandler::RequestFriendPointClaim(const Ids& dbUserIds) { Send("fpc", CountThenIds(dbUserIds), true); }
void BuddyXtHandler::RequestFriendPointSend(const Ids& dbUserIds) { Send("fps", CountThenIds(dbUserIds), true); }
void BuddyXtHandler::RequestFriendPointStatus() { Send("fpst", {}, true); }
