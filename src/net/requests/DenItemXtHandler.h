#pragma once
// The den item requests, least form: to the world extension in the current room, restarting the
// keep-alive, unsigned. "diu": inventory id, then the parameters joined by '%' into one text (an
// empty text without any). "gscs": station inventory id and the settings value. "dMc": the den
// owner's user name and a picture's image id (the answer is MasterpieceCreatorInfoMessage). Buys:
// "dib" (store def id, def id, colour index), "dmb" and "drb" (store def id, def id), "dob" for
// hot-spot items (def id, colour index, and "1" when debugging; no store id). Recycles of one id
// send "1" and the id; of a list the count and the ids joined by '%' into one text. The lists
// ("dil", "drl", "dml") send no parameters. Gift stations: add, redeem, remove and update.
// Player-made creations: pictures ("dMl", "dMcb" with each id its own parameter, "dMbc", "dMbt"),
// music sequences ("MSb" of the sequence den item "70851") and block models ("MBb" of the block
// den item "60347", sent compressed behind its leading "$"; no token is "0"; "MBc"). Display
// cases: "dcgc" remembers the case as CurrentDisplayCaseItemInfo, which "dcsc" names with its
// catalogue entries in their text form; "dcgi" leaves it. Teleporters: "tsi" with the name and
// destination. A display-case or teleporter name with '%' would split into more fields on the
// wire: it is refused, logged, and nothing is sent (as is "dcsc" before any "dcgc").
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BlockSaveData;
class DenAccessoryInfo;
class DisplayCaseItemInfo;
class TeleporterItemInfo;
struct DisplayCaseCatalogItem;
class Song;

class DenItemXtHandler {
 public:
  static void UseDenAccessory(int32_t invId, const std::vector<std::string>& parameters);
  static void RequestGiftStationChangeSettings(int32_t invId, int32_t settings);
  static void RequestMasterpieceCreatorUsername(const std::string& ownerUserName, const std::string& imageUUID);
  static void BuyDenAccessory(const std::string& storeDefID, const std::string& defID, int32_t colorIndex);
  static void BuyDenAudio(const std::string& storeDefID, const std::string& defID);
  static void BuyDenRoom(const std::string& storeDefID, const std::string& defID);
  static void BuyHotspotItem(const std::string& defID, int32_t colorIndex, bool debug);
  static void RecycleDenAccessory(int32_t invId);
  static void RecycleDenAccessories(const std::vector<int32_t>& invIds);
  static void RecycleAllDenAccessories();
  static void RecycleDenRooms(const std::vector<int32_t>& invIds);
  static void RequestDenRoomList();
  static void RequestDenItemList();
  static void RecycleHotspotItem(int32_t invId);
  static void RecycleHotspotItems(const std::vector<int32_t>& invIds);
  static void RequestDenAudioList();
  static void RecycleDenAudio(int32_t invId);
  static void RecycleDenAudio(const std::vector<int32_t>& invIds);
  static void RequestGiftStationAddGift(int32_t stationInvId, int32_t giftInventoryType, int32_t giftInvId,
                                        const std::string& color1DefId, const std::string& color2DefId);
  static void RequestGiftStationRedeemGift(int32_t stationInvId, const std::string& giverUserName);
  static void RequestGiftStationRemoveGift(int32_t stationInvId, const std::string& giverUserName);
  static void RequestGiftStationUpdate(int32_t stationInvId);
  static void RequestGiftStationREsetOpenAfterTimestamps(int32_t stationInvId);
  static void RequestSetDenTheme_DEBUG(int32_t theme);

  static void RequestMasterpieceList(const std::string& userName);
  static void RequestMasterpieceCreatorUsernameBatch(const std::string& ownerUserName,
                                                     const std::vector<int32_t>& invIds);
  static void RequestMasterpieceBuyWithCurrency(const std::string& defID, const std::string& imageUUID);
  static void RequestMasterpieceBuyWithToken(const std::string& defID, const std::string& imageUUID,
                                             int32_t tokenInvId);
  static void RequestMusicSequenceBuy(const Song& song, const std::string& overrideUUID, int32_t tokenInvId);
  static void RequestMasterBlockBuy(const BlockSaveData& blockData, int32_t quantity, const DenAccessoryInfo* token);
  static void RequestMasterBlockCreatorUsername(const std::string& ownerUserName, const std::string& blockUUID);

  static void RequestDisplayCaseSetCatalog(const std::vector<DisplayCaseCatalogItem>& catalog);
  static void RequestDisplayCaseGetCatalog(const std::shared_ptr<DisplayCaseItemInfo>& displayCase);
  static void RequestDisplayCaseDisplayedItem(const DisplayCaseItemInfo& displayCase);
  static void RequestTeleporterChangeInfo(const TeleporterItemInfo& teleporter);

  // The display case whose catalogue was last asked for.
  inline static std::shared_ptr<DisplayCaseItemInfo> CurrentDisplayCaseItemInfo;
};
