/*
 * Turns pack actions into text parameters and sends them through a local helper, except the status
 * purchase, which goes through the shared buy sender. Player-typed text is checked or stripped
 * before it reaches a parameter list, because '%' separates fields. The handler keeps no state of
 * its own; its one side effect on the account model is the purchase flag.
 */
#include "net/requests/PackXtHandler.h"

#include <utility>

#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "net/requests/BuyRequests.h"
#include "net/requests/RequestText.h"
#include "model/PackCrestInfo.h"
#include "util/InvariantNumber.h"

namespace {

using Params = NetworkManager::Params;

// Signing is off unless a caller passes true, so a new request that needs it must ask for it
// explicitly.
void Send(std::string_view cmd, Params params, bool signedRequest = false) {
  NetworkManager::MakeRequest(cmd, std::move(params), true, false, true, signedRequest);
}

std::string Text(int32_t value) { return Invariant::ToString(value); }
std::string Flag(bool value) { return value ? "1" : "0"; }

// The position in this list is the only thing that identifies each id to the receiver, so the
// order must not change. Walking pointers avoids copying the strings twice.
void AppendCrest(Params& params, const PackCrestInfo& c) {
  for (const std::string* id : {&c.iconDefId, &c.iconPatternDefId, &c.iconPatternColor1DefId,
                                &c.iconPatternColor2DefId, &c.shapeDefId, &c.shapeColorDefId, &c.shapePatternDefId,
                                &c.shapePatternColor1DefId, &c.shapePatternColor2DefId})
    params.push_back(*id);
}

Params CrestParams(const PackCrestInfo& crest) {
  Params params;
  AppendCrest(params, crest);
  return params;
}

}  // namespace

void PackXtHandler::RequestCheckName(const std::string& packName) {
  // A refused name ends the call with nothing sent, and the void return gives the caller no sign
  // of it.
  if (RequestText::RefusedForPercent("#pcn", "pack name", packName)) return;
  Send("#pcn", {packName});
}

void PackXtHandler::RequestCheckCrest(const PackCrestInfo& crest) { Send("#pcv", CrestParams(crest)); }

// The crest follows three leading values, which makes 3 + 9 = 12 parameters. The name is checked
// before any of them is built.
void PackXtHandler::RequestCreatePack(PackAlpha alpha, const std::string& packName, bool locked,
                                      const PackCrestInfo& crest) {
  if (RequestText::RefusedForPercent("#pc", "pack name", packName)) return;
  Params params{Text(static_cast<int32_t>(alpha)), packName, Flag(locked)};
  AppendCrest(params, crest);
  Send("#pc", std::move(params));
}

void PackXtHandler::RequestJoinPack(int32_t packId) { Send("#pj", {Text(packId)}, true); }
void PackXtHandler::RequestKickPack(const std::string& userName) { Send("#pk", {userName}, true); }
void PackXtHandler::RequestLeavePack() { Send("#pl", {}); }
void PackXtHandler::RequestLockPack(bool locked) { Send("#plo", {Flag(locked)}, true); }
void PackXtHandler::RequestPackGet(int32_t packId) { Send("#pg", {Text(packId)}); }
void PackXtHandler::RequestPackMembers(int32_t packId) { Send("#pm", {Text(packId)}); }

void PackXtHandler::RequestPackRename(const std::string& newName) {
  if (RequestText::RefusedForPercent("#pr", "pack name", newName)) return;
  Send("#pr", {newName});
}

void PackXtHandler::RequestPackCrestChange(const PackCrestInfo& crest) { Send("#pcc", CrestParams(crest)); }

void PackXtHandler::RequestUserRoleChange(const std::string& userName, PackRole role) {
  Send("#prc", {userName, Text(static_cast<int32_t>(role))}, true);
}

// The alpha and the locked flag stand on either side of the typed text, so a stray '%' in it would
// push the flag out of its place.
void PackXtHandler::RequestSearchPacks(PackAlpha alpha, const std::string& nameText, bool showLocked) {
  if (RequestText::RefusedForPercent("#ps", "search text", nameText)) return;
  Send("#ps", {Text(static_cast<int32_t>(alpha)), nameText, Flag(showLocked)});
}

void PackXtHandler::RequestAnnouncementSet(const std::string& announcement) {
  // Unlike a name, the announcement is cleaned rather than refused, so it still goes out.
  Send("#pas", {RequestText::WithoutPercent(announcement)}, true);
}

// The names travel as one parameter with the separator inside it: A and B give "2" and "A%B". An
// empty list sends "0" and an empty string. The names are not checked for '%' here, so callers
// must pass plain user names for the count to match.
void PackXtHandler::InviteToJoinMyPack(const std::vector<std::string>& userNames) {
  std::string names;
  for (size_t i = 0; i < userNames.size(); ++i) {
    // The separator goes before each name but the first, leaving none at the end.
    if (i) names += '%';
    names += userNames[i];
  }
  Send("#i", {Invariant::ToString(static_cast<int64_t>(userNames.size())), std::move(names)}, true);
}

void PackXtHandler::AcceptInvite(int32_t packId) { Send("#ia", {Text(packId)}, true); }
void PackXtHandler::RejectInvite(int32_t packId) { Send("#ir", {Text(packId)}); }
void PackXtHandler::DeleteInvite(const std::string& userName) { Send("#id", {userName}); }
void PackXtHandler::RequestToJoinLockedPack(int32_t packId) { Send("#rj", {Text(packId)}, true); }
void PackXtHandler::AcceptJoinRequest(const std::string& userName) { Send("#ra", {userName}, true); }
void PackXtHandler::RejectJoinRequest(const std::string& userName) { Send("#rr", {userName}); }
void PackXtHandler::DeleteJoinRequest(int32_t packId) { Send("#rd", {Text(packId)}); }

// The second parameter tells the two forms of "#cc" apart: "0" for typed text, "1" for a phrase
// def id as SendPackBubbleChat sends it.
void PackXtHandler::SendPackChatMessage(const std::string& text) {
  Send("#cc", {RequestText::WithoutPercent(text), "0"}, true);
}

void PackXtHandler::SendPackBubbleChat(const std::string& phraseDefId) { Send("#cc", {phraseDefId, "1"}, true); }

void PackXtHandler::RequestPackStatusBuy(const std::string& defID) {
  // Set ahead of the send, and not undone by its outcome.
  UserInfo::Me::HasSentPurchaseMembershipEventThisSession = true;
  BuyRequests::Send("#sb", {defID});
}

void PackXtHandler::RequestPackClaimLoot() { Send("#pcl", {}); }
void PackXtHandler::RequestPackGemTree() { Send("#pgt", {}); }
