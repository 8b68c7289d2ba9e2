#pragma once
// Request senders of packs and the pack-result enumeration. Every request goes to the world
// extension, outside a sub-room, restarting the keep-alive; some are signed. A crest goes as its
// nine def ids in crest order; booleans as "1"/"0"; invitations as a count, then the names
// joined by '%'. "#pg", "#ia", "#ir", "#rd" and "#id" have no resend interval and "#cc" one
// second (route table); the others the default one.
//
// Player text: a pack name or search text holding a '%' is refused and logged (it would shift
// the server's fields); chat and announcement texts drop their '%'. "#sb" marks the run as
// having sent a status purchase even when the request entry refuses it.
#include <cstdint>
#include <string>
#include <vector>

#include "model/PackEnums.h"

struct PackCrestInfo;

enum class PackResponse : int32_t {
  SUCCESS = 1,
  ERROR_UNKNOWN = 0,
  ERROR_NOT_FOUND = -1,
  ERROR_NAME_TAKEN = -2,
  ERROR_INTERNAL = -3,
  ERROR_FILTER_FAILED = -4,
  ERROR_FULL = -5,
  ERROR_LOCKED = -6,
  ERROR_INVALID = -7,
  ERROR_CREST_TAKEN = -8
};

class PackXtHandler {
 public:
  static void RequestCheckName(const std::string& packName);
  static void RequestCheckCrest(const PackCrestInfo& crest);
  static void RequestCreatePack(PackAlpha alpha, const std::string& packName, bool locked, const PackCrestInfo& crest);
  static void RequestJoinPack(int32_t packId);
  static void RequestKickPack(const std::string& userName);
  static void RequestLeavePack();
  static void RequestLockPack(bool locked);
  static void RequestPackGet(int32_t packId);
  static void RequestPackMembers(int32_t packId);
  static void RequestPackRename(const std::string& newName);
  static void RequestPackCrestChange(const PackCrestInfo& crest);
  static void RequestUserRoleChange(const std::string& userName, PackRole role);
  static void RequestSearchPacks(PackAlpha alpha, const std::string& nameText, bool showLocked);
  static void RequestAnnouncementSet(const std::string& announcement);
  static void InviteToJoinMyPack(const std::vector<std::string>& userNames);
  static void AcceptInvite(int32_t packId);
  static void RejectInvite(int32_t packId);
  static void DeleteInvite(const std::string& userName);
  static void RequestToJoinLockedPack(int32_t packId);
  static void AcceptJoinRequest(const std::string& userName);
  static void RejectJoinRequest(const std::string& userName);
  static void DeleteJoinRequest(int32_t packId);
  static void SendPackChatMessage(const std::string& text);
  static void SendPackBubbleChat(const std::string& phraseDefId);
  static void RequestPackStatusBuy(const std::string& defID);
  static void RequestPackClaimLoot();
  static void RequestPackGemTree();
};
