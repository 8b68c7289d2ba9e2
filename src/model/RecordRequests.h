#pragma once
// What the player's records send to the game server and the web services above them, and the
// replies they wait for, without the senders' classes. The request layer defines these
// (net/requests/RecordRequests.cpp).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class InventoryItemInfo;
class Song;
class WishlistItemInfo;
class XtReader;
struct MusicSequencerResponse;
struct UsernameInfo;

struct RecordRequests {
  // Den items: use, gift-station settings, a picture's creator name.
  static void UseDenAccessory(int32_t invId, const std::vector<std::string>& parameters);
  static void RequestGiftStationChangeSettings(int32_t invId, int32_t settings);
  static void RequestMasterpieceCreatorUsername(const std::string& ownerUserName, const std::string& imageUUID);
  // The one creator-name listener: a new callback on the bus each call; Stop removes the last one.
  static void ListenForMasterpieceCreatorInfo(std::function<void(const UsernameInfo&)> onInfo);
  static void StopListeningForMasterpieceCreatorInfo();
  // The next use reply tagged with the den item's inventory id; the callback reads its data.
  static void OnDenItemUse(const std::string& tag, std::function<void(XtReader& data)> onReply);

  // Likes: the next new-hash reply, and the request that registers a picture by its pixels' hash.
  static void OnNewMasterpieceHashId(std::function<void(const std::string& newHashId)> onReply);
  static void CreateNewMasterpieceHashId(const std::string& userName, int32_t invId,
                                         const std::vector<uint8_t>& rawPixels);

  // Item metadata, the wish list, user variables and outfits.
  static void RequestSetItemMetaData(InventoryItemInfo& item, const std::string& key, const std::string& value,
                                     bool now);
  static void AddToWishlist(const WishlistItemInfo& entry);
  static void RemoveFromWishlist(int32_t index);
  static void SetUserVar(const std::string& defID, int32_t value, bool bitState);
  static void AddOutfit(const std::vector<int32_t>& invIds);
  static void RemoveOutfit(int32_t index);

  // The song service's answer for a player-made song.
  using SongCallback = std::function<void(std::shared_ptr<Song>, const MusicSequencerResponse&)>;
  static void GetSong(const std::string& songUuid, SongCallback onResult);
};
