/*
 * Builds den item commands as text parameters and sends them by two routes: the methods whose
 * names begin with Buy go through BuyRequests::Send, the others to NetworkManager::MakeRequest,
 * directly or by SendWorld. Id lists take one of two forms, joined into one parameter or one
 * parameter per id, and the form belongs to the command. The only state is
 * CurrentDisplayCaseItemInfo, which RequestDisplayCaseGetCatalog must set before
 * RequestDisplayCaseSetCatalog can send. No method reports whether its request went out.
 */
#include "net/requests/DenItemXtHandler.h"

#include <string_view>
#include <utility>

#include "core/logging/Dbg.h"
#include "minigames/studios/BlockSaveData.h"
#include "model/DenAccessoryInfo.h"
#include "model/DisplayCaseCatalogItem.h"
#include "net/NetSongs.h"
#include "net/connection/NetworkManager.h"
#include "net/requests/BuyRequests.h"
#include "util/InvariantNumber.h"

// Parameters "a" and "b" become the single text "a%b". The joined text is passed on even when it
// is empty, so MakeRequest gets two parameters in every case.
void DenItemXtHandler::UseDenAccessory(int32_t invId, const std::vector<std::string>& parameters) {
  std::string joined;
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (i) joined += '%';
    joined += parameters[i];
  }
  NetworkManager::MakeRequest("diu", {std::to_string(invId), std::move(joined)}, true, false, true, false);
}

void DenItemXtHandler::RequestGiftStationChangeSettings(int32_t invId, int32_t settings) {
  NetworkManager::MakeRequest("gscs", {std::to_string(invId), std::to_string(settings)}, true, false, true, false);
}

void DenItemXtHandler::RequestMasterpieceCreatorUsername(const std::string& ownerUserName, const std::string& imageUUID) {
  NetworkManager::MakeRequest("dMc", {ownerUserName, imageUUID}, true, false, true, false);
}

void DenItemXtHandler::BuyDenAccessory(const std::string& storeDefID, const std::string& defID, int32_t colorIndex) {
  BuyRequests::Send("dib", {storeDefID, defID, Invariant::ToString(colorIndex)});
}

void DenItemXtHandler::BuyDenAudio(const std::string& storeDefID, const std::string& defID) {
  BuyRequests::Send("dmb", {storeDefID, defID});
}

void DenItemXtHandler::BuyDenRoom(const std::string& storeDefID, const std::string& defID) {
  BuyRequests::Send("drb", {storeDefID, defID});
}

// The debug mark is a third parameter that is left out when off, not sent as "0": an ordinary
// purchase has two parameters, a debug one three.
void DenItemXtHandler::BuyHotspotItem(const std::string& defID, int32_t colorIndex, bool debug) {
  std::vector<std::string> params{defID, Invariant::ToString(colorIndex)};
  if (debug) params.emplace_back("1");
  BuyRequests::Send("dob", std::move(params));
}

namespace {

// Fixes the routing flags for the requests below. The parameters are taken by value so that a list
// built by the caller can be moved on without a copy.
void SendWorld(std::string_view cmd, std::vector<std::string> params) {
  NetworkManager::MakeRequest(cmd, std::move(params), true, false, true, false);
}

// The count, then the ids joined by '%' into one parameter.
std::vector<std::string> CountWithIds(const std::vector<int32_t>& invIds) {
  // Ids 7 and 9 give "2" and "7%9". An empty list gives "0" and an empty text, and the recycle
  // methods still send it.
  std::string joined;
  for (size_t i = 0; i < invIds.size(); ++i) {
    // The separator goes before each id but the first, so no '%' trails behind the last one.
    if (i) joined += '%';
    joined += Invariant::ToString(invIds[i]);
  }
  return {Invariant::ToString(static_cast<int32_t>(invIds.size())), std::move(joined)};
}

// The same shape CountWithIds gives for a list of one, so recycling one item and recycling several
// can share a command.
std::vector<std::string> OneId(int32_t invId) { return {"1", Invariant::ToString(invId)}; }

}  // namespace

void DenItemXtHandler::RecycleDenAccessory(int32_t invId) { SendWorld("dir", OneId(invId)); }
void DenItemXtHandler::RecycleDenAccessories(const std::vector<int32_t>& invIds) {
  SendWorld("dir", CountWithIds(invIds));
}
// Has a command of its own and no parameters, unlike "dir", which carries a count and ids.
void DenItemXtHandler::RecycleAllDenAccessories() { SendWorld("dira", {}); }
void DenItemXtHandler::RecycleDenRooms(const std::vector<int32_t>& invIds) { SendWorld("drr", CountWithIds(invIds)); }
void DenItemXtHandler::RequestDenRoomList() { SendWorld("drl", {}); }
void DenItemXtHandler::RequestDenItemList() { SendWorld("dil", {}); }
void DenItemXtHandler::RecycleHotspotItem(int32_t invId) { SendWorld("dor", OneId(invId)); }
void DenItemXtHandler::RecycleHotspotItems(const std::vector<int32_t>& invIds) {
  SendWorld("dor", CountWithIds(invIds));
}
void DenItemXtHandler::RequestDenAudioList() { SendWorld("dml", {}); }
void DenItemXtHandler::RecycleDenAudio(int32_t invId) { SendWorld("dmr", OneId(invId)); }
void DenItemXtHandler::RecycleDenAudio(const std::vector<int32_t>& invIds) { SendWorld("dmr", CountWithIds(invIds)); }

// The gift is named by its inventory type together with its inventory id. The two colour def ids
// pass through as given, empty ones included.
void DenItemXtHandler::RequestGiftStationAddGift(int32_t stationInvId, int32_t giftInventoryType, int32_t giftInvId,
                                                 const std::string& color1DefId, const std::string& color2DefId) {
  SendWorld("gsag", {Invariant::ToString(stationInvId), Invariant::ToString(giftInventoryType),
                     Invariant::ToString(giftInvId), color1DefId, color2DefId});
}
void DenItemXtHandler::RequestGiftStationRedeemGift(int32_t stationInvId, const std::string& giverUserName) {
  SendWorld("gsrg", {Invariant::ToString(stationInvId), giverUserName});
}
// The fields are those of the redeem request; the command alone tells the two apart.
void DenItemXtHandler::RequestGiftStationRemoveGift(int32_t stationInvId, const std::string& giverUserName) {
  SendWorld("gsre", {Invariant::ToString(stationInvId), giverUserName});
}
void DenItemXtHandler::RequestGiftStationUpdate(int32_t stationInvId) {
  SendWorld("gsin", {Invariant::ToString(stationInvId)});
}

void DenItemXtHandler::RequestGiftStationREsetOpenAfterTimestamps(int32_t stationInvId) {
  SendWorld("gsstDEBUG", {Invariant::ToString(stationInvId)});
}
void DenItemXtHandler::RequestSetDenTheme_DEBUG(int32_t theme) { SendWorld("sdtDEBUG", {Invariant::ToString(theme)}); }

void DenItemXtHandler::RequestMasterpieceList(const std::string& userName) { SendWorld("dMl", {userName}); }

void DenItemXtHandler::RequestMasterpieceCreatorUsernameBatch(const std::string& ownerUserName,
                                                              const std::vector<int32_t>& invIds) {
  // Ids 7 and 9 of owner "bob" give "bob", "2", "7", "9". The ids are not joined here, so
  // CountWithIds does not fit this command.
  std::vector<std::string> params{ownerUserName, Invariant::ToString(static_cast<int32_t>(invIds.size()))};
  for (const int32_t invId : invIds) params.push_back(Invariant::ToString(invId));
  SendWorld("dMcb", std::move(params));
}

void DenItemXtHandler::RequestMasterpieceBuyWithCurrency(const std::string& defID, const std::string& imageUUID) {
  SendWorld("dMbc", {defID, imageUUID});
}

// Apart from the command, this differs from the currency purchase by the token's inventory id at
// the end.
void DenItemXtHandler::RequestMasterpieceBuyWithToken(const std::string& defID, const std::string& imageUUID,
                                                      int32_t tokenInvId) {
  SendWorld("dMbt", {defID, imageUUID, Invariant::ToString(tokenInvId)});
}

// Both the combined name ids and the sequence text are derived from the song at the time of the
// call. The override id comes last and is sent even when empty.
void DenItemXtHandler::RequestMusicSequenceBuy(const Song& song, const std::string& overrideUUID, int32_t tokenInvId) {
  SendWorld("MSb", {"70851", Invariant::ToString(tokenInvId), NetSongs::CombinedNameDefIds(song), NetSongs::Serialize(song),
                    overrideUUID});
}

// A null token is allowed and is not dereferenced. The block model is turned into its text form
// during the call, so later edits to it do not reach this request.
void DenItemXtHandler::RequestMasterBlockBuy(const BlockSaveData& blockData, int32_t quantity,
                                             const DenAccessoryInfo* token) {
  SendWorld("MBb", {"$", "60347", token ? Invariant::ToString(token->invId) : "0", Invariant::ToString(quantity),
                    blockData.ToCsv()});
}

void DenItemXtHandler::RequestMasterBlockCreatorUsername(const std::string& ownerUserName,
                                                         const std::string& blockUUID) {
  SendWorld("MBc", {ownerUserName, blockUUID});
}

namespace {

// A name travels as one field: a '%' in it would split it.
bool NameFitsOneField(std::string_view what, const std::string& name) {
  // The refusal is logged here, so a caller has only to return. "Gate%2" is refused; an empty name
  // passes.
  if (name.find('%') == std::string::npos) return true;
  Dbg::LogError(std::string(what) + " name with '%' refused: " + name);
  return false;
}

}  // namespace

// The inventory id and the name come from the remembered case, not from the caller; the caller
// supplies the entries alone.
void DenItemXtHandler::RequestDisplayCaseSetCatalog(const std::vector<DisplayCaseCatalogItem>& catalog) {
  const auto& displayCase = CurrentDisplayCaseItemInfo;
  if (!displayCase) {
    Dbg::LogError("RequestDisplayCaseSetCatalog: no display case was asked for; nothing sent");
    return;
  }
  // Checked before anything is built. The name stands just before the entry count, so the tail of
  // a split name would be read as the count.
  if (!NameFitsOneField("Display case", displayCase->Name)) return;
  std::vector<std::string> params{Invariant::ToString(displayCase->invId), displayCase->Name,
                                  Invariant::ToString(static_cast<int32_t>(catalog.size()))};
  // With entries a and b the parameters are the id, the name, "2", a, b. An empty catalogue sends
  // the count "0" and no entries.
  for (const auto& item : catalog) params.push_back(item.ToString());
  SendWorld("dcsc", std::move(params));
}

void DenItemXtHandler::RequestDisplayCaseGetCatalog(const std::shared_ptr<DisplayCaseItemInfo>& displayCase) {
  // Tested before the assignment below, so a null argument leaves the case remembered earlier in
  // place.
  if (!displayCase) {
    Dbg::LogError("RequestDisplayCaseGetCatalog: no display case; nothing sent");
    return;
  }
  // The shared pointer keeps the case alive until another one replaces it. As the object is
  // shared, "dcsc" sends the name it has at that later moment, not the one it has now.
  CurrentDisplayCaseItemInfo = displayCase;
  SendWorld("dcgc", {Invariant::ToString(displayCase->invId)});
}

void DenItemXtHandler::RequestDisplayCaseDisplayedItem(const DisplayCaseItemInfo& displayCase) {
  SendWorld("dcgi", {Invariant::ToString(displayCase.invId)});
}

void DenItemXtHandler::RequestTeleporterChangeInfo(const TeleporterItemInfo& teleporter) {
  // The name stands between the id and the destination: "Gate%2" would put "2" where the
  // destination belongs.
  if (!NameFitsOneField("Teleporter", teleporter.Name)) return;
  SendWorld("tsi", {Invariant::ToString(teleporter.invId), teleporter.Name, Invariant::ToString(teleporter.destinationId)});
}
