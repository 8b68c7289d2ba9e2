/*
 * Keeps the registry of known players, by name and by server id, and the lists each player owns:
 * avatars, pets, items, wishlist entries and looks. Create is the way into the registry, and a
 * user must be held by a shared_ptr, because registering it and linking records to it both call
 * shared_from_this. Records are looked up by inventory id within the list of their type, and the
 * functions taking a type are switches that pick that list. For the local player, the active pets
 * and some server requests also depend on the state in Me.
 */
#include "model/UserInfo.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "core/logging/Dbg.h"
#include "data/defs/BaseDef.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/DenAudioItemInfo.h"
#include "model/ItemDefs.h"
#include "model/ItemRecords.h"
#include "model/PetInfo.h"
#include "model/RecordRequests.h"
#include "model/RecordSession.h"
#include "model/UserFitData.h"
#include "model/UserInfoMe.h"
#include "model/WishlistItemInfo.h"
#include "model/PackMemberInfo.h"
#include "model/BuddyCardData.h"
#include "model/NameBadgeData.h"

namespace {

// The picture-token den item.
constexpr std::string_view kMasterpieceTokenDefId = "53447";

// Both maps own their users, so a user lives at least as long as one of them holds it. The id map
// holds only users with a server id; -1 stands for none.
struct Registries {
  std::unordered_map<std::string, std::shared_ptr<UserInfo>> byName;
  std::unordered_map<int32_t, std::shared_ptr<UserInfo>> byId;
};

Registries& Known() {
  // Built on the first call, so the registry is ready whenever it is first asked for.
  static Registries registries;
  return registries;
}

// Null entries are skipped, and among records with the same id the one nearest the front wins.
template <class T>
std::shared_ptr<T> FirstWithInvId(const std::vector<std::shared_ptr<T>>& list, int32_t invId) {
  for (const auto& item : list)
    if (item && item->invId == invId) return item;
  return nullptr;
}

template <class T>
void AppendTyped(InvIdList<T>& list, const std::shared_ptr<InventoryItemInfo>& item,
                 InventoryType type) {
  auto typed = std::dynamic_pointer_cast<T>(item);
  // Only a real item whose cast fails is refused. A null item passes this test and is appended as
  // a null entry.
  if (item && !typed) {
    Dbg::LogError("AddItemToInventory: item " + std::to_string(item->invId) + " is of the wrong class for type " +
                  std::to_string(static_cast<int32_t>(type)) + "; not added");
    return;
  }
  list.push_back(std::move(typed));
}

}  // namespace

UserInfo::UserInfo(std::string name, UserNameStatus status) : userNameStatus(status), userName_(std::move(name)) {}
UserInfo::~UserInfo() = default;

// --- registry ---

std::shared_ptr<UserInfo> UserInfo::Create(const std::string& name, UserNameStatus status, int32_t serverId) {
  Registries& known = Known();
  // A known name gives back the same object, so pointers held elsewhere see the new status. A
  // serverId of -1 leaves the id the user already has.
  if (auto it = known.byName.find(name); it != known.byName.end()) {
    it->second->userNameStatus = status;
    if (serverId != -1) it->second->setSfsUserId(serverId);
    return it->second;
  }
  auto user = std::make_shared<UserInfo>(name, status);
  known.byName[name] = user;
  // Done here and not in the constructor, because registering the id calls shared_from_this, which
  // needs the shared_ptr to exist already.
  user->setSfsUserId(serverId);
  return user;
}

std::shared_ptr<UserInfo> UserInfo::GetByUserName(std::string_view name) {
  const auto it = Known().byName.find(std::string(name));
  return it == Known().byName.end() ? nullptr : it->second;
}

std::shared_ptr<UserInfo> UserInfo::GetBySfsUserId(int32_t serverId) {
  const auto it = Known().byId.find(serverId);
  return it == Known().byId.end() ? nullptr : it->second;
}

std::vector<std::string> UserInfo::AllUserNames() {
  std::vector<std::string> names;
  // The map is unordered, so the names come in no particular order.
  for (const auto& entry : Known().byName) names.push_back(entry.first);
  return names;
}

// Releases only the registry's references: a user held elsewhere lives on but can no longer be
// found by name or id.
void UserInfo::Clear() {
  Me::Clear();
  Known().byId.clear();
  Known().byName.clear();
}

// --- name and identity ---

std::string UserInfo::GetUserName(const UserInfo* user, bool forDisplay) {
  return user ? user->GetUserName(forDisplay) : std::string();
}

std::string UserInfo::displayUserName() const { return DisplayUserName(userName_, userNameStatus); }

std::string UserInfo::DisplayUserName(const std::string& name, UserNameStatus status) {
  // Only a Moderated name is shown as it is; other statuses get a localized placeholder, with a
  // separate text for GuestRoamling.
  if (status == UserNameStatus::Moderated) return name;
  return ItemDefs::LocalizedString(status == UserNameStatus::GuestRoamling ? "20970" : "2525");
}

void UserInfo::Rename(const std::string& name) {
  // The old name's slot is freed only if it still points at this user, so another user registered
  // there since is left alone.
  Registries& known = Known();
  if (auto it = known.byName.find(userName_); it != known.byName.end() && it->second.get() == this)
    known.byName.erase(it);
  userName_ = name;
  // Takes over the slot if another user already has the new name.
  known.byName[name] = shared_from_this();
}

void UserInfo::setSfsUserId(int32_t serverId) {
  // With an unchanged id the maps are already right and nothing needs to move.
  if (serverId == sfsUserId_) return;
  Registries& known = Known();
  // Only this user's own slot is freed: a user registered since under the old id keeps it.
  if (auto it = known.byId.find(sfsUserId_); sfsUserId_ != -1 && it != known.byId.end() && it->second.get() == this)
    known.byId.erase(it);
  // A user going from 7 to 12 takes over slot 12 even if another user sits there. That user still
  // remembers 12 as its id, which is why the check above compares the owner before it frees a
  // slot.
  if (serverId != -1) known.byId[serverId] = shared_from_this();
  sfsUserId_ = serverId;
}

// --- user variables ---

int32_t UserInfo::GetUserVarLocal(const std::string& defId) const {
  const auto it = userVars_.find(defId);
  // A variable that was never set reads the same as one stored as 0.
  return it == userVars_.end() ? 0 : it->second;
}

bool UserInfo::GetUserVarBitLocal(const std::string& defId, int32_t bit) const {
  // Bit numbers wrap at 32 and the mask keeps negative ones in range: 34 reads bit 2, and -1 reads
  // bit 31. With the value 5 (binary 101), bits 0 and 2 are set. The unsigned casts keep the sign
  // bit from spreading in the shift.
  const auto shift = static_cast<uint32_t>(bit % 32) & 31u;
  return ((static_cast<uint32_t>(GetUserVarLocal(defId)) >> shift) & 1u) != 0;
}

// --- avatars and pets ---

std::shared_ptr<AvatarInfo> UserInfo::AddAvatar(const std::shared_ptr<AvatarInfo>& avatar) {
  if (!avatar) return nullptr;
  // When the id is already owned, the new data goes into the existing record, so pointers to it
  // stay valid. Callers should go on with the returned avatar, since the one passed in is then not
  // in the list.
  if (auto owned = GetAvatarByInvId(avatar->invId)) {
    avatar->CopyInto(*owned);
    return owned;
  }
  avatarList_.push_back(avatar);
  avatar->setUserInfo(shared_from_this());
  return avatar;
}

void UserInfo::RemoveAvatar(int32_t invId) {
  const auto it = std::find_if(avatarList_.begin(), avatarList_.end(),
                               [invId](const auto& a) { return a && a->invId == invId; });
  if (it != avatarList_.end()) avatarList_.erase(it);
}

void UserInfo::MoveAvatarToFront(int32_t invId) {
  const auto it = std::find_if(avatarList_.begin(), avatarList_.end(),
                               [invId](const auto& a) { return a && a->invId == invId; });
  // Moves the one avatar and keeps the order of the rest: moving C in A B C D gives C A B D. An
  // unknown id changes nothing.
  if (it != avatarList_.end()) std::rotate(avatarList_.begin(), it, it + 1);
}

std::shared_ptr<AvatarInfo> UserInfo::GetAvatarByInvId(int32_t invId) const { return FirstWithInvId(avatarList_, invId); }

void UserInfo::AddPet(const std::shared_ptr<PetInfo>& pet, bool prepend, bool removeExisting) {
  if (!pet) return;
  // Must come before the insert, or the new pet itself could be the one removed. Without
  // removeExisting two pets may share an id, and lookups then return the one nearer the front, so
  // prepend decides which is seen.
  if (removeExisting) RemovePet(pet->invId);
  if (prepend)
    pets_.insert(pets_.begin(), pet);
  else
    pets_.push_back(pet);
  pet->setUserInfo(shared_from_this());
}

std::shared_ptr<PetInfo> UserInfo::RemovePet(int32_t invId) {
  const auto it = std::find_if(pets_.begin(), pets_.end(), [invId](const auto& p) { return p && p->invId == invId; });
  if (it == pets_.end()) return nullptr;
  // Keeps the pet alive across the erase so that it can be returned.
  auto pet = *it;
  pets_.erase(it);
  return pet;
}

std::shared_ptr<PetInfo> UserInfo::GetPetWithInvId(int32_t invId, bool logMiss) const {
  auto pet = FirstWithInvId(pets_, invId);
  if (!pet && logMiss) Dbg::LogError("GetPetWithInvId: PetInfo with invId " + std::to_string(invId) + " not found");
  return pet;
}

// --- item collections ---

void UserInfo::AddAvatarAccessory(const std::shared_ptr<ClothingInfo>& item) {
  avatarAccessories_.push_back(item);
  // These four Add functions also link the item to this user. AddItemToInventory only appends and
  // leaves the item's owner as it was.
  if (item) item->setUserInfo(shared_from_this());
}
void UserInfo::AddPetAccessory(const std::shared_ptr<ClothingInfo>& item) {
  petClothing_.push_back(item);
  if (item) item->setUserInfo(shared_from_this());
}
void UserInfo::AddDenAccessory(const std::shared_ptr<DenAccessoryInfo>& item) {
  denAccessories_.push_back(item);
  if (item) item->setUserInfo(shared_from_this());
}
void UserInfo::AddDenAudio(const std::shared_ptr<DenAudioItemInfo>& item) {
  denAudio_.push_back(item);
  if (item) item->setUserInfo(shared_from_this());
}

std::shared_ptr<ClothingInfo> UserInfo::GetAvatarAccessoryByInvId(int32_t invId) const {
  return avatarAccessories_.Find(invId);
}
std::shared_ptr<ClothingInfo> UserInfo::GetPetClothingByInvId(int32_t invId) const {
  return petClothing_.Find(invId);
}
std::shared_ptr<DenAccessoryInfo> UserInfo::GetDenAccessoryByInvId(int32_t invId) const {
  return denAccessories_.Find(invId);
}
std::shared_ptr<DenRoomItemInfo> UserInfo::GetDenRoomByInvId(int32_t invId) const {
  return denRooms_.Find(invId);
}
std::shared_ptr<DenAudioItemInfo> UserInfo::GetDenAudioByInvId(int32_t invId) const {
  return denAudio_.Find(invId);
}
std::shared_ptr<HotspotItemInfo> UserInfo::GetHotspotItemByInvId(int32_t invId) const {
  return hotspotItems_.Find(invId);
}
std::shared_ptr<PotionInfo> UserInfo::GetPotionByInvId(int32_t invId) const { return potions_.Find(invId); }

void UserInfo::RemoveHotspotItemByInvId(int32_t invId) {
  hotspotItems_.RemoveFirst(invId);
}

std::shared_ptr<DenAccessoryInfo> UserInfo::GetHighestDenAccessory(std::string_view defId) const {
  // "Highest" means last in the list, not the largest number: with matching items 5, 9 and 7 in
  // that order, item 7 is returned. The search runs from the back for that reason.
  const auto& items = denAccessories_.items();
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (*it && (*it)->def && (*it)->def->defID == defId) return *it;
  return nullptr;
}

int32_t UserInfo::GetHighestMasterpieceTokenInvId() const {
  const auto token = GetHighestDenAccessory(kMasterpieceTokenDefId);
  // -1 tells the caller that the player has no such token.
  return token ? token->invId : -1;
}

void UserInfo::AddItemToInventory(const std::shared_ptr<InventoryItemInfo>& item, InventoryType type) {
  switch (type) {
    case InventoryType::DenAccessory:
      return AppendTyped(denAccessories_, item, type);
    case InventoryType::AvatarAccessory:
      return AppendTyped(avatarAccessories_, item, type);
    case InventoryType::DenRoom:
      return AppendTyped(denRooms_, item, type);
    case InventoryType::DenAudio:
      return AppendTyped(denAudio_, item, type);
    case InventoryType::Hotspot:
      return AppendTyped(hotspotItems_, item, type);
    case InventoryType::PetAccessory:
      return AppendTyped(petClothing_, item, type);
    case InventoryType::Potion:
      return AppendTyped(potions_, item, type);
    // Pets and avatars have their own ways in, AddPet and AddAvatar, so sending them here throws,
    // while a type unknown to the switch is ignored without a word.
    case InventoryType::Pet:
      throw UserInfoError("No pet list in UserInfo");
    case InventoryType::Avatar:
      throw UserInfoError("No avatar list in UserInfo");
    default:
      return;
  }
}

namespace {

// Holds the record before the list lets go of it, so the caller receives a live object, or null
// when the id is not there.
template <class T>
std::shared_ptr<InventoryItemInfo> TakeFirst(InvIdList<T>& list, int32_t invId) {
  auto found = list.Find(invId);
  if (found) list.RemoveFirst(invId);
  return found;
}

}  // namespace

// Pets and avatars fall to the default and give null; RemovePet and RemoveAvatar handle those.
std::shared_ptr<InventoryItemInfo> UserInfo::RemoveFirstItem(InventoryType type, int32_t invId) {
  switch (type) {
    case InventoryType::DenAccessory: return TakeFirst(denAccessories_, invId);
    case InventoryType::AvatarAccessory: return TakeFirst(avatarAccessories_, invId);
    case InventoryType::DenRoom: return TakeFirst(denRooms_, invId);
    case InventoryType::DenAudio: return TakeFirst(denAudio_, invId);
    case InventoryType::Hotspot: return TakeFirst(hotspotItems_, invId);
    case InventoryType::PetAccessory: return TakeFirst(petClothing_, invId);
    case InventoryType::Potion: return TakeFirst(potions_, invId);
    default: return nullptr;
  }
}

// Takes the record itself instead of an id. Types without a case, pets and avatars among them,
// give false.
bool UserInfo::RemoveItemRecord(InventoryType type, const InventoryItemInfo* record) {
  switch (type) {
    case InventoryType::DenAccessory: return denAccessories_.RemoveRecord(record);
    case InventoryType::AvatarAccessory: return avatarAccessories_.RemoveRecord(record);
    case InventoryType::DenRoom: return denRooms_.RemoveRecord(record);
    case InventoryType::DenAudio: return denAudio_.RemoveRecord(record);
    case InventoryType::Hotspot: return hotspotItems_.RemoveRecord(record);
    case InventoryType::PetAccessory: return petClothing_.RemoveRecord(record);
    case InventoryType::Potion: return potions_.RemoveRecord(record);
    default: return false;
  }
}

// Unlike the add and remove switches, this one also serves pets and avatars. A missing pet is
// logged, so asking for one just to see whether it exists leaves an error in the log.
std::shared_ptr<InventoryItemInfo> UserInfo::GetItemInfoByInvId(int32_t invId, InventoryType type) const {
  switch (type) {
    case InventoryType::DenAccessory:
      return GetDenAccessoryByInvId(invId);
    case InventoryType::Pet:
      return GetPetWithInvId(invId, true);
    case InventoryType::AvatarAccessory:
      return GetAvatarAccessoryByInvId(invId);
    case InventoryType::DenRoom:
      return GetDenRoomByInvId(invId);
    case InventoryType::Avatar:
      return GetAvatarByInvId(invId);
    case InventoryType::DenAudio:
      return GetDenAudioByInvId(invId);
    case InventoryType::Hotspot:
      return GetHotspotItemByInvId(invId);
    case InventoryType::PetAccessory:
      return GetPetClothingByInvId(invId);
    case InventoryType::Potion:
      return GetPotionByInvId(invId);
    default:
      return nullptr;
  }
}

std::shared_ptr<InventoryItemInfo> UserInfo::GetItemInfoByInvId(int32_t invId, TradeItemType type) const {
  // The same lookups chosen by trade type, which has no value for den rooms, hotspot items or
  // avatars.
  switch (type) {
    case TradeItemType::AvatarAccessory:
      return GetAvatarAccessoryByInvId(invId);
    case TradeItemType::DenAccessory:
      return GetDenAccessoryByInvId(invId);
    case TradeItemType::DenAudio:
      return GetDenAudioByInvId(invId);
    case TradeItemType::PetAccessory:
      return GetPetClothingByInvId(invId);
    case TradeItemType::Pet:
      return GetPetWithInvId(invId, true);
    case TradeItemType::Potion:
      return GetPotionByInvId(invId);
    default:
      return nullptr;
  }
}

void UserInfo::RemoveTradeItem(int32_t invId, TradeItemType type) {
  // Both id and type must match, because ids are looked up per list and the same number may stand
  // for items of different types. Only the first match is removed.
  const auto it = std::find_if(tradeItems.begin(), tradeItems.end(), [&](const TradeItem& t) {
    return t.info && t.info->invId == invId && t.type == type;
  });
  if (it != tradeItems.end()) tradeItems.erase(it);
}

// --- active pets ---

std::shared_ptr<PetInfo> UserInfo::CurrentPetInfoPrimary() {
  // For the local player an empty slot is filled on demand from the id in Me, where 0 means no
  // pet. A found pet is kept for later calls; a failed lookup leaves the slot empty, so the next
  // call searches and logs again. Other users simply get what was set. Filling the slot here does
  // not save the avatar info, unlike the setter.
  if (Me::User().get() == this && !currentPetPrimary_ && Me::PetInvIdPrimary != 0)
    currentPetPrimary_ = GetPetWithInvId(Me::PetInvIdPrimary, true);
  return currentPetPrimary_;
}

std::shared_ptr<PetInfo> UserInfo::CurrentPetInfoSecondary() {
  // Works like the primary slot, but with its own id and its own stored pet.
  if (Me::User().get() == this && !currentPetSecondary_ && Me::PetInvIdSecondary != 0)
    currentPetSecondary_ = GetPetWithInvId(Me::PetInvIdSecondary, true);
  return currentPetSecondary_;
}

std::shared_ptr<PetInfo> UserInfo::CurrentPetInfoAnySlot() {
  auto primary = CurrentPetInfoPrimary();
  // The secondary slot is looked up only when there is no primary pet, so its search and possible
  // log entry are otherwise avoided.
  return primary ? primary : CurrentPetInfoSecondary();
}

// --- wishlist ---

bool UserInfo::MatchWishListItemInfo(const WishlistItemInfo& a, const WishlistItemInfo& b) {
  if (!BaseDef::AreEqual(a.def.get(), b.def.get())) return false;
  // For alpha items the mint id alone decides, and colors and upgrades are not compared.
  if (ItemDefs::IsAlpha(a.def.get())) return a.mintId == b.mintId;
  if (a.color1 != b.color1 || a.color2 != b.color2 || a.color3 != b.color3 || a.color4 != b.color4) return false;
  // Sets make the comparison blind to order and repeats: upgrades a, b equal b, a, a. The active
  // upgrade must still be the same.
  const std::set<std::string> upgradesA(a.upgrades().begin(), a.upgrades().end());
  const std::set<std::string> upgradesB(b.upgrades().begin(), b.upgrades().end());
  return upgradesA == upgradesB && a.activeUpgrade == b.activeUpgrade;
}

bool UserInfo::IsInWishlist(const std::shared_ptr<BaseDef>& def, int32_t colorIndex) const {
  auto colors = ItemDefs::PurchasableAccessoryColorIDs(def.get(), colorIndex);
  // Pads a shorter color list with zeros, so two colors 5 and 8 become 5, 8, 0, 0 and the four
  // reads below stay in bounds. Upgrades and mint ids are not compared here, so this test is
  // looser than MatchWishListItemInfo.
  colors.resize(4);
  for (const auto& entry : wishlistItems_)
    if (entry && BaseDef::AreEqual(entry->def.get(), def.get()) && entry->color1 == colors[0] &&
        entry->color2 == colors[1] && entry->color3 == colors[2] && entry->color4 == colors[3])
      return true;
  return false;
}

int32_t UserInfo::GetWishListItemIndex(const WishlistItemInfo& entry) const {
  // Null entries never match but still count, so the result is a true list position that fits
  // GetWishlistItem and RemoveFromWishlist.
  for (size_t i = 0; i < wishlistItems_.size(); ++i)
    if (wishlistItems_[i] && MatchWishListItemInfo(*wishlistItems_[i], entry)) return static_cast<int32_t>(i);
  return -1;
}

std::shared_ptr<WishlistItemInfo> UserInfo::GetWishlistItem(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= wishlistItems_.size()) return nullptr;
  return wishlistItems_[static_cast<size_t>(index)];
}

void UserInfo::AddToWishlist(const std::shared_ptr<BaseDef>& def, int32_t colorIndex, bool tellServer) {
  // The overload below does the storing and sending, and it also drops a null entry.
  AddToWishlist(WishlistItemInfo::CreateFromDef(def, colorIndex), tellServer);
}

void UserInfo::AddToWishlist(const std::shared_ptr<WishlistItemInfo>& entry, bool tellServer) {
  if (!entry) return;
  // Duplicates are not checked, so adding the same entry twice stores it twice; callers who care
  // can ask IsInWishlist first.
  wishlistItems_.push_back(entry);
  if (tellServer) RecordRequests::AddToWishlist(*entry);
}

void UserInfo::RemoveFromWishlist(int32_t index, bool tellServer) {
  // Checked before the erase, which needs a valid position, and before the request, so a bad index
  // never reaches the server.
  if (index < 0 || static_cast<size_t>(index) >= wishlistItems_.size()) {
    Dbg::LogError("RemoveFromWishlist: no entry " + std::to_string(index) + " in a wishlist of " +
                  std::to_string(wishlistItems_.size()));
    return;
  }
  wishlistItems_.erase(wishlistItems_.begin() + index);
  // The server is told the position the entry had before the removal, not the entry itself, so
  // this relies on both sides keeping the wishlist in the same order.
  if (tellServer) RecordRequests::RemoveFromWishlist(index);
}

// --- pack and looks ---

void UserInfo::SetPackMemberInfo(std::shared_ptr<PackMemberInfo> member) {
  packMemberInfo_ = std::move(member);
  // Without a pack membership the crest goes too; changing to another membership leaves the crest
  // as it is.
  if (!packMemberInfo_) CurrentPackCrestInfo.reset();
}

std::shared_ptr<NameBadgeData> UserInfo::GetNameBadgeData() const {
  // A non-member gets a default badge even when badge data is stored; the stored badge counts only
  // for the other account types.
  if (accountType == AccountType::NonMember)
    return userNameStatus == UserNameStatus::GuestRoamling ? NameBadgeData::GetDefaultNameBadgeGuest()
                                                           : NameBadgeData::GetDefaultNameBadge();
  return nameBadgeData_ ? nameBadgeData_ : NameBadgeData::GetDefaultNameBadgeMember();
}

std::shared_ptr<BuddyCardData> UserInfo::GetBuddyCardData() const {
  // The account type plays no part here: a stored card is used for non-members as well.
  return buddyCardData_ ? buddyCardData_ : BuddyCardData::GetDefaultBuddyCard();
}

void UserInfo::SetCurrentPetInfoPrimary(std::shared_ptr<PetInfo> pet) {
  // Stored before the save, because SaveAvatarInfo is given only the user name and not the pet.
  // Setting null for the local player does not keep the slot empty while Me::PetInvIdPrimary is
  // not 0, as the next read fills it again from that id.
  currentPetPrimary_ = std::move(pet);
  // Only the local player's avatar info is saved; for other users the pet is just stored.
  if (Me::User() && userName_ == Me::UserName()) RecordSession::SaveAvatarInfo(userName_);
}

void UserInfo::SetCurrentPetInfoSecondary(std::shared_ptr<PetInfo> pet) {
  // The same order and the same refill rule hold here, with Me::PetInvIdSecondary as the id.
  currentPetSecondary_ = std::move(pet);
  if (Me::User() && userName_ == Me::UserName()) RecordSession::SaveAvatarInfo(userName_);
}
