#include "model/UserInfo.h"

#include <algorithm>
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

namespace {

// The picture-token den item.
constexpr std::string_view kMasterpieceTokenDefId = "53447";

struct Registries {
  std::unordered_map<std::string, std::shared_ptr<UserInfo>> byName;
  std::unordered_map<int32_t, std::shared_ptr<UserInfo>> byId;
};

Registries& Known() {
  static Registries registries;
  return registries;
}

template <class T>
std::shared_ptr<T> FirstWithInvId(const std::vector<std::shared_ptr<T>>& list, int32_t invId) {
  for (const auto& item : list)
    if (item && item->invId == invId) return item;
  return nullptr;
}

template <class T>
void AppendTyped(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<InventoryItemInfo>& item,
                 InventoryType type) {
  auto typed = std::dynamic_pointer_cast<T>(item);
  if (item && !typed) {
    Dbg::LogError("AddItemToInventory: item " + std::to_string(item->invId) + " is of the wrong class for type " +
                  std::to_string(static_cast<int32_t>(type)) + "; not added");
    return;
  }
  list.push_back(std::move(typed));
}

}  // namespace

void UserInfo::Me::Clear() {
  user_.reset();
  DbUserId = 0;
  PetInvIdPrimary = 0;
  PetInvIdSecondary = 0;
}

UserInfo::UserInfo(std::string name, UserNameStatus status) : userNameStatus(status), userName_(std::move(name)) {}
UserInfo::~UserInfo() = default;

// --- registry ---

std::shared_ptr<UserInfo> UserInfo::Create(const std::string& name, UserNameStatus status, int32_t serverId) {
  Registries& known = Known();
  if (auto it = known.byName.find(name); it != known.byName.end()) {
    it->second->userNameStatus = status;
    if (serverId != -1) it->second->setSfsUserId(serverId);
    return it->second;
  }
  auto user = std::make_shared<UserInfo>(name, status);
  known.byName[name] = user;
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
  for (const auto& entry : Known().byName) names.push_back(entry.first);
  return names;
}

void UserInfo::Clear() {
  Me::Clear();
  Known().byId.clear();
  Known().byName.clear();
}

// --- name and identity ---

std::string UserInfo::GetUserName(const UserInfo* user, bool forDisplay) {
  return user ? user->GetUserName(forDisplay) : std::string();
}

std::string UserInfo::displayUserName() const {
  if (userNameStatus == UserNameStatus::Moderated) return userName_;
  return ItemDefs::LocalizedString(userNameStatus == UserNameStatus::GuestRoamling ? "20970" : "2525");
}

void UserInfo::Rename(const std::string& name) {
  Registries& known = Known();
  if (auto it = known.byName.find(userName_); it != known.byName.end() && it->second.get() == this)
    known.byName.erase(it);
  userName_ = name;
  known.byName[name] = shared_from_this();
}

void UserInfo::setSfsUserId(int32_t serverId) {
  if (serverId == sfsUserId_) return;
  Registries& known = Known();
  // Only this user's own slot is freed: a user registered since under the old id keeps it.
  if (auto it = known.byId.find(sfsUserId_); sfsUserId_ != -1 && it != known.byId.end() && it->second.get() == this)
    known.byId.erase(it);
  if (serverId != -1) known.byId[serverId] = shared_from_this();
  sfsUserId_ = serverId;
}

// --- user variables ---

int32_t UserInfo::GetUserVarLocal(const std::string& defId) const {
  const auto it = userVars_.find(defId);
  return it == userVars_.end() ? 0 : it->second;
}

bool UserInfo::GetUserVarBitLocal(const std::string& defId, int32_t bit) const {
  const auto shift = static_cast<uint32_t>(bit % 32) & 31u;
  return ((static_cast<uint32_t>(GetUserVarLocal(defId)) >> shift) & 1u) != 0;
}

// --- avatars and pets ---

std::shared_ptr<AvatarInfo> UserInfo::AddAvatar(const std::shared_ptr<AvatarInfo>& avatar) {
  if (!avatar) return nullptr;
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

std::shared_ptr<AvatarInfo> UserInfo::GetAvatarByInvId(int32_t invId) const { return FirstWithInvId(avatarList_, invId); }

void UserInfo::AddPet(const std::shared_ptr<PetInfo>& pet, bool prepend, bool removeExisting) {
  if (!pet) return;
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
  return FirstWithInvId(avatarAccessories_, invId);
}
std::shared_ptr<ClothingInfo> UserInfo::GetPetClothingByInvId(int32_t invId) const {
  return FirstWithInvId(petClothing_, invId);
}
std::shared_ptr<DenAccessoryInfo> UserInfo::GetDenAccessoryByInvId(int32_t invId) const {
  return FirstWithInvId(denAccessories_, invId);
}
std::shared_ptr<DenRoomItemInfo> UserInfo::GetDenRoomByInvId(int32_t invId) const {
  return FirstWithInvId(denRooms_, invId);
}
std::shared_ptr<DenAudioItemInfo> UserInfo::GetDenAudioByInvId(int32_t invId) const {
  return FirstWithInvId(denAudio_, invId);
}
std::shared_ptr<HotspotItemInfo> UserInfo::GetHotspotItemByInvId(int32_t invId) const {
  return FirstWithInvId(hotspotItems_, invId);
}
std::shared_ptr<PotionInfo> UserInfo::GetPotionByInvId(int32_t invId) const { return FirstWithInvId(potions_, invId); }

void UserInfo::RemoveHotspotItemByInvId(int32_t invId) {
  const auto it = std::find_if(hotspotItems_.begin(), hotspotItems_.end(),
                               [invId](const auto& h) { return h && h->invId == invId; });
  if (it != hotspotItems_.end()) hotspotItems_.erase(it);
}

std::shared_ptr<DenAccessoryInfo> UserInfo::GetHighestDenAccessory(std::string_view defId) const {
  for (auto it = denAccessories_.rbegin(); it != denAccessories_.rend(); ++it)
    if (*it && (*it)->def && (*it)->def->defID == defId) return *it;
  return nullptr;
}

int32_t UserInfo::GetHighestMasterpieceTokenInvId() const {
  const auto token = GetHighestDenAccessory(kMasterpieceTokenDefId);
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
    case InventoryType::Pet:
      throw UserInfoError("No pet list in UserInfo");
    case InventoryType::Avatar:
      throw UserInfoError("No avatar list in UserInfo");
    default:
      return;
  }
}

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
