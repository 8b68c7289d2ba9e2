#pragma once
// What the chat senders, the note requests, the replies and the offline server ask of the
// social managers, without their classes: the running trade, the packs switch, the buddy check
// and the buddy and pack records the replies make. The social folder defines these
// (social/NetSocial.cpp).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class BuddyInfo;
class PackFeedInfo;
class UserInfo;
class XtReader;
struct PackJoinRequestInfo;

struct NetSocial {
  // A trade is running; the local player started it (false without a trade).
  static bool Trading();
  static bool TradeInitiatedHere();
  static bool PacksEnabled();
  static bool IsBuddy(std::string_view userName);

  // A buddy record of the user: online or offline-active, with its database id and current avatar.
  static std::shared_ptr<BuddyInfo> MakeBuddy(std::shared_ptr<UserInfo> user, bool online, const std::string& dbUserId,
                                              const std::string& avatarName, int64_t avatarDbId);
  // The pack records at the reader's cursor.
  static std::shared_ptr<PackFeedInfo> ReadPackFeed(XtReader& reader);
  static std::shared_ptr<PackJoinRequestInfo> ReadPackJoinRequest(XtReader& reader);
  // The join request carries its time (one without is a removal).
  static bool JoinRequestHasTime(const PackJoinRequestInfo& request);
};
