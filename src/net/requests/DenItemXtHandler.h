#pragma once
// The den item requests, least form: to the world extension in the current room, restarting the
// keep-alive, unsigned. "diu": inventory id, then the parameters joined by '%' into one text (an
// empty text without any). "gscs": station inventory id and the settings value. "dMc": the den
// owner's user name and a picture's image id (the answer is MasterpieceCreatorInfoMessage). Buys:
// "dib" (store def id, def id, colour index), "dmb" and "drb" (store def id, def id), "dob" for
// hot-spot items (def id, colour index, and "1" when debugging; no store id). Recycles of one id
// send "1" and the id; of a list the count and the ids joined by '%' into one text. The lists
// ("dil", "drl", "dml") send no parameters. Gift stations: add, redeem, remove and update.
#include <cstdint>
#include <string>
#include <vector>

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
};
