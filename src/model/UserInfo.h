#pragma once
// Every user the client knows, found by user name and by game-server user id, with the user's
// owned collections. Records are shared: registries, lists, windows and actors hold the same
// object. `Me` (model/UserInfoMe.h) is the local player's account, one state for the program.
//
// Registries: by name (exact) and by server id. Create returns the user of a name, replacing its
// name status and, when an id is given, re-keying it; a new user is registered by name and, with
// an id, by id. Clear empties the local account, then both registries.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/InvIdList.h"
#include "model/InventoryItemInfo.h"
#include "data/defs/PurchasableEnums.h"
#include "engine/Object.h"
#include "model/TradeItem.h"
#include "model/PackCrestInfo.h"
#include "util/DateTime.h"
#include "engine/Object.h"

class ActorBase;
class AvatarInfo;
class ClothingInfo;
class DenAccessoryInfo;
class DenAudioItemInfo;
class DenRoomItemInfo;
class HotspotItemInfo;
class InventoryItemInfo;
class PetInfo;
class PotionInfo;
class WishlistItemInfo;
struct UserFitData;
class BaseDef;
class BuddyCardData;
class NameBadgeData;
struct PackMemberInfo;
class Achievement;
class UserCollectionData;

enum class AccountType : int32_t { NonMember = 1, PremiumMember = 2, Internal = 4 };
enum class UserNameStatus : int32_t { Unknown = -1, GuestRoamling = 0, NewRoamling = 1, Moderated = 2 };

// Raised by AddItemToInventory for the kinds that have no plain list.
class UserInfoError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class UserInfo : public std::enable_shared_from_this<UserInfo> {
 public:
  // The local player's account (model/UserInfoMe.h).
  class Me;

  explicit UserInfo(std::string name, UserNameStatus status = UserNameStatus::Unknown);
  ~UserInfo();
  UserInfo(const UserInfo&) = delete;
  UserInfo& operator=(const UserInfo&) = delete;

  // --- registry ---
  static std::shared_ptr<UserInfo> Create(const std::string& name, UserNameStatus status, int32_t serverId = -1);
  static std::shared_ptr<UserInfo> GetByUserName(std::string_view name);
  static std::shared_ptr<UserInfo> GetBySfsUserId(int32_t serverId);
  static std::vector<std::string> AllUserNames();
  static void Clear();

  // --- name and identity ---
  const std::string& userName() const { return userName_; }
  std::string GetUserName(bool forDisplay = false) const { return forDisplay ? displayUserName() : userName_; }
  // The (user, display) form: none gives the empty text.
  static std::string GetUserName(const UserInfo* user, bool forDisplay);
  // The name when Moderated; else localised "20970" for a guest and "2525" otherwise.
  std::string displayUserName() const;
  // The same rule for any name and status (SharedUtils.GetDisplayUserName).
  static std::string DisplayUserName(const std::string& name, UserNameStatus status);
  // Replaces the name only; the registry keeps the old key.
  void SetUserName(std::string name) { userName_ = std::move(name); }
  // Re-keys the by-name registry.
  void Rename(const std::string& name);
  int32_t sfsUserId() const { return sfsUserId_; }
  void setSfsUserId(int32_t serverId);
  bool isMember() const { return accountType != AccountType::NonMember; }

  UserNameStatus userNameStatus = UserNameStatus::Unknown;
  AccountType accountType = AccountType::NonMember;
  bool accountTypeChanged = false;
  int32_t nameBarData = 0;
  bool isGuide = false;
  int32_t level = 0;
  int32_t PackId = 0;
  // Local time of the last log-in the buddy replies gave; the zero date when none.
  DateTime lastLoginTime;
  bool hasLastLoginTime() const { return lastLoginTime != DateTime(); }
  // Progress by def id; their records come with the features that fill them.
  std::map<std::string, std::shared_ptr<Achievement>> achievements;
  std::map<std::string, std::shared_ptr<UserCollectionData>> collections;

  // --- pack ---
  const std::shared_ptr<PackMemberInfo>& packMemberInfo() const { return packMemberInfo_; }
  // None also clears the pack crest.
  void SetPackMemberInfo(std::shared_ptr<PackMemberInfo> member);
  bool IsInPack() const { return PackId != 0 || CurrentPackCrestInfo.has_value(); }
  std::optional<PackCrestInfo> CurrentPackCrestInfo;

  // --- looks ---
  // A non-member shows the default badge (the guest default for a GuestRoamling name); anyone
  // else the stored badge, or the member default without one. Defaults are fresh records.
  std::shared_ptr<NameBadgeData> GetNameBadgeData() const;
  void SetNameBadgeData(std::shared_ptr<NameBadgeData> badge) { nameBadgeData_ = std::move(badge); }
  // The stored card, or a fresh default one.
  std::shared_ptr<BuddyCardData> GetBuddyCardData() const;
  void SetBuddyCardData(std::shared_ptr<BuddyCardData> card) { buddyCardData_ = std::move(card); }

  // --- user variables (local table) ---
  int32_t GetUserVarLocal(const std::string& defId) const;
  // Bit (bit % 32) & 31 of the value, as shifts are masked.
  bool GetUserVarBitLocal(const std::string& defId, int32_t bit) const;
  void SetUserVarLocal(const std::string& defId, int32_t value) { userVars_[defId] = value; }

  // --- avatars and pets ---
  const std::vector<std::shared_ptr<AvatarInfo>>& AvatarList() const { return avatarList_; }
  const std::vector<std::shared_ptr<PetInfo>>& Pets() const { return pets_; }
  std::shared_ptr<AvatarInfo> AddAvatar(const std::shared_ptr<AvatarInfo>& avatar);
  void RemoveAvatar(int32_t invId);
  // The avatar of that inventory id first, the others in their order.
  void MoveAvatarToFront(int32_t invId);
  std::shared_ptr<AvatarInfo> GetAvatarByInvId(int32_t invId) const;
  void AddPet(const std::shared_ptr<PetInfo>& pet, bool prepend = false, bool removeExisting = false);
  std::shared_ptr<PetInfo> RemovePet(int32_t invId);
  // A miss with logging logs "GetPetWithInvId: PetInfo with invId <id> not found".
  std::shared_ptr<PetInfo> GetPetWithInvId(int32_t invId, bool logMiss = true) const;

  // Active pets. For the local user an unset slot resolves once from Me's pet inventory id.
  std::shared_ptr<PetInfo> CurrentPetInfoPrimary();
  std::shared_ptr<PetInfo> CurrentPetInfoSecondary();
  // Storing a pet of the local user refreshes its saved-account preview.
  void SetCurrentPetInfoPrimary(std::shared_ptr<PetInfo> pet);
  void SetCurrentPetInfoSecondary(std::shared_ptr<PetInfo> pet);
  // The primary pet, else the secondary one.
  std::shared_ptr<PetInfo> CurrentPetInfoAnySlot();
  std::shared_ptr<AvatarInfo> CurrentAvInfo;
  // The scene actor that shows the user now, not owned: none until one is set and once it is
  // destroyed (the avatar creation sets it, a level change destroys it).
  Engine::Ref<ActorBase> CurrentAvatar;

  // --- wishlist ---
  const std::vector<std::shared_ptr<WishlistItemInfo>>& Wishlist() const { return wishlistItems_; }
  void ClearWishlist() { wishlistItems_.clear(); }
  // An entry of the same def with the four colours of that colour variant.
  bool IsInWishlist(const std::shared_ptr<BaseDef>& def, int32_t colorIndex) const;
  bool HasWishlistItemLike(const WishlistItemInfo& entry) const { return GetWishListItemIndex(entry) >= 0; }
  int32_t GetWishListItemIndex(const WishlistItemInfo& entry) const;
  // None for an index outside the list.
  std::shared_ptr<WishlistItemInfo> GetWishlistItem(int32_t index) const;
  void AddToWishlist(const std::shared_ptr<BaseDef>& def, int32_t colorIndex, bool tellServer);
  void AddToWishlist(const std::shared_ptr<WishlistItemInfo>& entry, bool tellServer);
  // An index outside the list is logged; nothing is removed or sent.
  void RemoveFromWishlist(int32_t index, bool tellServer);
  // Same def id; then for an alpha def the same mint id, else the same colours, the same upgrade
  // members and the same active upgrade.
  static bool MatchWishListItemInfo(const WishlistItemInfo& a, const WishlistItemInfo& b);

  // --- item collections ---
  void AddAvatarAccessory(const std::shared_ptr<ClothingInfo>& item);
  void AddPetAccessory(const std::shared_ptr<ClothingInfo>& item);
  void AddDenAccessory(const std::shared_ptr<DenAccessoryInfo>& item);
  void AddDenAudio(const std::shared_ptr<DenAudioItemInfo>& item);
  void ClearAvatarAccessories() { avatarAccessories_.clear(); }
  void ClearDenAccessories() { denAccessories_.clear(); }
  void ClearDenRooms() { denRooms_.clear(); }
  void ClearDenAudio() { denAudio_.clear(); }
  void ClearHotspotItems() { hotspotItems_.clear(); }
  void ClearPetClothing() { petClothing_.clear(); }
  void ClearPotions() { potions_.clear(); }
  std::shared_ptr<ClothingInfo> GetAvatarAccessoryByInvId(int32_t invId) const;
  std::shared_ptr<ClothingInfo> GetPetClothingByInvId(int32_t invId) const;
  std::shared_ptr<DenAccessoryInfo> GetDenAccessoryByInvId(int32_t invId) const;
  std::shared_ptr<DenRoomItemInfo> GetDenRoomByInvId(int32_t invId) const;
  std::shared_ptr<DenAudioItemInfo> GetDenAudioByInvId(int32_t invId) const;
  std::shared_ptr<HotspotItemInfo> GetHotspotItemByInvId(int32_t invId) const;
  std::shared_ptr<PotionInfo> GetPotionByInvId(int32_t invId) const;
  void RemoveHotspotItemByInvId(int32_t invId);
  std::shared_ptr<DenAccessoryInfo> GetHighestDenAccessory(std::string_view defId) const;
  // The last den item of the picture-token def "53447", or -1.
  int32_t GetHighestMasterpieceTokenInvId() const;
  // Appends to the list of the kind; a record of another class is refused with a logged error.
  // Pet and Avatar raise UserInfoError; other kinds are ignored.
  void AddItemToInventory(const std::shared_ptr<InventoryItemInfo>& item, InventoryType type);
  std::shared_ptr<InventoryItemInfo> GetItemInfoByInvId(int32_t invId, InventoryType type) const;
  // The first record of that id from the list of a kind with a plain list (den items, clothing,
  // den rooms, den music, hot-spot items, pet clothing, potions); none when absent.
  std::shared_ptr<InventoryItemInfo> RemoveFirstItem(InventoryType type, int32_t invId);
  // That very record out of the list of such a kind; false when it is not there.
  bool RemoveItemRecord(InventoryType type, const InventoryItemInfo* record);
  std::shared_ptr<InventoryItemInfo> GetItemInfoByInvId(int32_t invId, TradeItemType type) const;
  // Removes the first trade-list entry of that record id and trade type.
  void RemoveTradeItem(int32_t invId, TradeItemType type);
  std::vector<TradeItem> tradeItems;

  const std::vector<std::shared_ptr<ClothingInfo>>& avatarAccessories() const { return avatarAccessories_.items(); }
  const std::vector<std::shared_ptr<ClothingInfo>>& petClothing() const { return petClothing_.items(); }
  const std::vector<std::shared_ptr<DenAccessoryInfo>>& denAccessories() const { return denAccessories_.items(); }
  const std::vector<std::shared_ptr<DenRoomItemInfo>>& denRooms() const { return denRooms_.items(); }
  const std::vector<std::shared_ptr<DenAudioItemInfo>>& denAudio() const { return denAudio_.items(); }
  const std::vector<std::shared_ptr<PotionInfo>>& potions() const { return potions_.items(); }
  const std::vector<std::shared_ptr<HotspotItemInfo>>& hotspotItems() const { return hotspotItems_.items(); }

  std::set<std::string> unlockedBadges;
  std::set<std::string> unlockedNamebars;
  std::set<std::string> unlockedBuddyCardItems;
  std::shared_ptr<UserFitData> userFitData;

 private:
  std::string userName_;
  int32_t sfsUserId_ = -1;
  std::map<std::string, int32_t> userVars_;
  InvIdList<ClothingInfo> avatarAccessories_;
  InvIdList<ClothingInfo> petClothing_;
  InvIdList<DenAccessoryInfo> denAccessories_;
  InvIdList<DenRoomItemInfo> denRooms_;
  InvIdList<DenAudioItemInfo> denAudio_;
  InvIdList<PotionInfo> potions_;
  InvIdList<HotspotItemInfo> hotspotItems_;
  std::vector<std::shared_ptr<AvatarInfo>> avatarList_;
  std::vector<std::shared_ptr<PetInfo>> pets_;
  std::vector<std::shared_ptr<WishlistItemInfo>> wishlistItems_;
  std::shared_ptr<PetInfo> currentPetPrimary_;
  std::shared_ptr<PetInfo> currentPetSecondary_;
  std::shared_ptr<PackMemberInfo> packMemberInfo_;
  std::shared_ptr<NameBadgeData> nameBadgeData_;
  std::shared_ptr<BuddyCardData> buddyCardData_;
};
