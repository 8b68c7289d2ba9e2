/*
 * Forwards questions to the buddy, pack and trade managers and to the record parsers, keeping no
 * state here, so an answer holds only for the moment of the call.
 */
#include "net/NetSocial.h"

// The social managers' answers to the chat senders, the note requests, the replies and the
// offline server.
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "model/UserInfo.h"
#include "social/BuddyInfo.h"
#include "social/BuddyManager.h"
#include "social/PackFeedInfo.h"
#include "social/PackJoinRequestInfo.h"
#include "social/PackManager.h"
#include "social/TradeManager.h"

bool NetSocial::Trading() { return TradeManager::isTrading(); }

bool NetSocial::TradeInitiatedHere() {
  const auto& trade = TradeManager::currentTrade;
  // The trade is tested before it is read, so having no current trade answers false.
  return trade && trade->iInitiated;
}

bool NetSocial::PacksEnabled() { return PackManager::packsEnabled; }

bool NetSocial::IsBuddy(std::string_view userName) { return BuddyManager::IsBuddy(userName); }

std::shared_ptr<BuddyInfo> NetSocial::MakeBuddy(std::shared_ptr<UserInfo> user, bool online,
                                                const std::string& dbUserId, const std::string& avatarName,
                                                int64_t avatarDbId) {
  // The user pointer is moved into the buddy, and a buddy that is not online starts as
  // OFFLINE_ACTIVE.
  auto buddy =
      std::make_shared<BuddyInfo>(std::move(user), online ? OnlineStatus::ONLINE : OnlineStatus::OFFLINE_ACTIVE);
  buddy->dbUserId = dbUserId;
  buddy->currentAvatarName = avatarName;
  buddy->currentAvatarDbId = avatarDbId;
  return buddy;
}

std::shared_ptr<PackFeedInfo> NetSocial::ReadPackFeed(XtReader& reader) { return PackFeedInfo::Parse(reader); }

std::shared_ptr<PackJoinRequestInfo> NetSocial::ReadPackJoinRequest(XtReader& reader) {
  return PackJoinRequestInfo::Parse(reader);
}

// False for a withdrawn request, and also for one whose time text ParseForUser could not read.
bool NetSocial::JoinRequestHasTime(const PackJoinRequestInfo& request) { return request.time.has_value(); }
