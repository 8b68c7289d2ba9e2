// The local inventory operations of the account.
#include <algorithm>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/EventID.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "data/defs/PurchasableDef.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/DenAudioItemInfo.h"
#include "model/ItemDefs.h"
#include "model/ItemRecords.h"
#include "model/PetInfo.h"
#include "model/RecordActors.h"
#include "model/RecordWindows.h"
#include "model/UserInfoMe.h"
#include "net/wire/XtReader.h"
#include "util/InvariantNumber.h"

namespace {

using Me = UserInfo::Me;

// The text sent with an update message. Null also serves as the test for a type this inventory
// code doesn't handle: adding and removing by record skip such types, and PostInventoryUpdate
// stays silent. A new type therefore needs an entry here first.
const char* KindText(InventoryType type) {
  switch (type) {
    case InventoryType::DenAccessory: return "denItem";
    case InventoryType::Pet: return "pet";
    case InventoryType::AvatarAccessory: return "avatarAccessory";
    case InventoryType::DenRoom: return "den";
    case InventoryType::Avatar: return "avatar";
    case InventoryType::DenAudio: return "denAudio";
    case InventoryType::Hotspot: return "hotspotItem";
    case InventoryType::PetAccessory: return "petAccessory";
    case InventoryType::Potion: return "potion";
    default: return nullptr;
  }
}

void PostInventoryUpdate(InventoryType type) {
  if (const char* kind = KindText(type))
    CoreMessageManager::SendMessageOld(EventID::OnInventoryUpdated, {{"message", std::string(kind)}});
}

// The kind a def is added as: a den item def marked as hot-spot item is a hot-spot item.
InventoryType KindForAdding(const PurchasableDef& def) {
  const InventoryType kind = ItemDefs::InventoryItemType(&def);
  if (kind == InventoryType::DenAccessory)
    if (const auto* den = dynamic_cast<const DenAccessoryDef*>(&def); den && den->hotSpotItem)
      return InventoryType::Hotspot;
  return kind;
}

template <class T>
bool AnyOfDef(const std::vector<std::shared_ptr<T>>& list, const std::string& defId) {
  return std::any_of(list.begin(), list.end(),
                     [&](const auto& item) { return item && item->def && item->def->defID == defId; });
}

// Null records and records without a def are passed over. The comparison is by def id, so two def
// objects with the same id count as the same item.
template <class T>
int32_t CountOfDef(const std::vector<std::shared_ptr<T>>& list, const std::string& defId) {
  return static_cast<int32_t>(std::count_if(
      list.begin(), list.end(), [&](const auto& item) { return item && item->def && item->def->defID == defId; }));
}

// Casts a record to the class its list needs. A null record gives null quietly, while a record of
// another class is logged as well; in both cases the caller's `if` fails and nothing is added.
template <class T>
std::shared_ptr<T> Typed(const std::shared_ptr<InventoryItemInfo>& record, InventoryType type) {
  auto typed = std::dynamic_pointer_cast<T>(record);
  if (record && !typed)
    Dbg::LogError("AddItemToInventory: item " + Invariant::ToString(record->invId) +
                  " is of the wrong class for type " + Invariant::ToString(static_cast<int32_t>(type)) + "; not added");
  return typed;
}

}  // namespace

// --- adding ---

std::shared_ptr<InventoryItemInfo> Me::AddItemToInventory(const std::shared_ptr<PurchasableDef>& def,
                                                          int32_t colorIndex, int32_t invId, bool autoEquipAccessory,
                                                          const std::map<int32_t, std::string>& customData) {
  // Builds a new record from a def: the kind selects the record class, the record gets its invId
  // before it enters a list, and the update message goes out last. Null comes back without a user
  // or a def, and for kinds that aren't built here.
  const auto me = user_;
  if (!def || !me) return nullptr;
  const InventoryType kind = KindForAdding(*def);
  auto colors = ItemDefs::ColorVariant(def.get(), colorIndex);
  // Entries 0 to 3 are read below without a check, so the list must have exactly four. A variant
  // with two colours gets "-1" as its third and fourth.
  colors.resize(4, "-1");  // "-1": no colour (a def without colour sets)
  // While the customiser is open, new clothing still enters the list but is not put on the avatar
  // or the pet.
  const bool customiserOpen = RecordWindows::AvatarCustomizerOpen();
  std::shared_ptr<InventoryItemInfo> record;
  switch (kind) {
    case InventoryType::AvatarAccessory:
    case InventoryType::PetAccessory: {
      auto clothing = std::make_shared<ClothingInfo>(def, colors[0], colors[1], colors[2], colors[3]);
      clothing->invId = invId;
      // Each entry is stored under the common prefix followed by its number, so key 3 ends up as
      // CUSTOM_DATA_KEY with "3" appended.
      for (const auto& [key, value] : customData)
        clothing->SetMetaData(std::string(InventoryItemInfo::CUSTOM_DATA_KEY) + Invariant::ToString(key), value);
      clothing->setUserInfo(me);
      if (kind == InventoryType::PetAccessory) {
        me->AddPetAccessory(clothing);
        const auto pet = me->CurrentPetInfoPrimary();
        // PetChartData.IsPrizePal, read through the def seam.
        const bool prize = pet && ItemDefs::LogicString(pet->def.get(), "isPrizePet") == std::optional<std::string>("true");
        // Pet clothing goes straight onto the primary pet, unless that is a prize pet.
        // autoEquipAccessory has no say here; it is read only in the avatar branch below.
        if (pet && !customiserOpen && !prize) pet->SetEquipped(clothing, true);
      } else {
        me->AddAvatarAccessory(clothing);
        if (autoEquipAccessory && !customiserOpen && me->CurrentAvInfo) me->CurrentAvInfo->SetEquipped(clothing, true);
      }
      record = clothing;
      break;
    }
    case InventoryType::Hotspot: {
      auto hotspot = std::make_shared<HotspotItemInfo>(def);
      hotspot->invId = invId;
      hotspot->SetColors(colors[0], colors[1], colors[2], colors[3]);
      me->AddItemToInventory(hotspot, InventoryType::Hotspot);
      record = hotspot;
      break;
    }
    case InventoryType::DenAccessory: {
      auto den = DenAccessoryInfo::Create(def);
      // Leaves before any list is touched, so a def that yields no den record causes no update
      // message either.
      if (!den) return nullptr;
      den->invId = invId;
      den->SetColors(colors[0], colors[1], colors[2], colors[3]);
      den->setUserInfo(me);
      me->AddDenAccessory(den);
      record = den;
      break;
    }
    case InventoryType::DenRoom: {
      auto room = std::make_shared<DenRoomItemInfo>(def);
      room->invId = invId;
      me->AddItemToInventory(room, InventoryType::DenRoom);
      record = room;
      break;
    }
    case InventoryType::DenAudio: {
      auto song = std::make_shared<DenAudioItemInfo>(def);
      song->invId = invId;
      song->setUserInfo(me);
      me->AddDenAudio(song);
      record = song;
      break;
    }
    case InventoryType::Potion: {
      auto potion = std::make_shared<PotionInfo>(def);
      potion->invId = invId;
      me->AddItemToInventory(potion, InventoryType::Potion);
      record = potion;
      break;
    }
    // Pet and Avatar land here too: they can't be built from a def alone in this method and come
    // in through the overload that takes a finished record.
    default:
      return nullptr;
  }
  // Sent only once the record is in its list, so that a receiver that reads the inventory finds it
  // there.
  PostInventoryUpdate(kind);
  return record;
}

// Takes the record from the message and passes it on to the overload below. The record is returned
// even if that overload turned it down, for example without a user or for the wrong class, so a
// non-null result doesn't prove that it was added.
std::shared_ptr<InventoryItemInfo> Me::ParseAndAddItemToInventory(InventoryType type, XtReader& reader) {
  auto record = InventoryItemInfo::CreateOrGetFromInventory(type, false, false, reader);
  AddItemToInventory(type, record);
  return record;
}

// Adds a finished record to the list of its type. The type comes from the caller and the record
// may be of another class, which is why each branch with a list of its own goes through Typed
// first.
void Me::AddItemToInventory(InventoryType type, const std::shared_ptr<InventoryItemInfo>& record) {
  const auto me = user_;
  if (!me || !KindText(type)) return;
  // The owner is set before the record enters a list, so nothing that reaches it through the
  // inventory sees it without one.
  if (record) record->setUserInfo(me);
  switch (type) {
    case InventoryType::Pet:
      if (auto pet = Typed<PetInfo>(record, type)) me->AddPet(pet, true, true);
      break;
    case InventoryType::Avatar:
      if (auto avatar = Typed<AvatarInfo>(record, type)) me->AddAvatar(avatar);
      break;
    case InventoryType::DenAccessory:
      if (auto den = Typed<DenAccessoryInfo>(record, type)) me->AddDenAccessory(den);
      break;
    case InventoryType::AvatarAccessory:
      if (auto clothing = Typed<ClothingInfo>(record, type)) me->AddAvatarAccessory(clothing);
      break;
    case InventoryType::PetAccessory:
      if (auto clothing = Typed<ClothingInfo>(record, type)) me->AddPetAccessory(clothing);
      break;
    case InventoryType::DenAudio:
      if (auto song = Typed<DenAudioItemInfo>(record, type)) me->AddDenAudio(song);
      break;
    // Den rooms, hot-spot items and potions have no add method of their own and go through the
    // general one of UserInfo, which takes the same arguments in reverse order.
    default:
      me->AddItemToInventory(record, type);
      break;
  }
  PostInventoryUpdate(type);
}

// --- removing ---

void Me::RemoveItemFromInventory(InventoryType type, const std::shared_ptr<InventoryItemInfo>& record) {
  const auto me = user_;
  if (me && record && KindText(type)) {
    // Pets and avatars have removal methods of their own that work by invId. The other types are
    // removed by the record itself, so the pointer passed in matters and not just its id.
    if (type == InventoryType::Pet)
      me->RemovePet(record->invId);
    else if (type == InventoryType::Avatar)
      me->RemoveAvatar(record->invId);
    else
      me->RemoveItemRecord(type, record.get());
    PostInventoryUpdate(type);
  }
  // Stands outside the `if`, so it runs on every call, even without a user or with a null record.
  InvalidateCollectionItemHistoryCache();
}

// This remover and the ones below work by invId and, unlike RemoveItemFromInventory, don't call
// PostInventoryUpdate.
void Me::RemoveDenRoomFromInventory(int32_t invId) {
  if (user_) user_->RemoveFirstItem(InventoryType::DenRoom, invId);
}

std::shared_ptr<DenAccessoryInfo> Me::RemoveDenAccessoryFromInventory(int32_t invId) {
  if (!user_) return nullptr;
  auto removed = std::dynamic_pointer_cast<DenAccessoryInfo>(user_->RemoveFirstItem(InventoryType::DenAccessory, invId));
  // The trade entry is dropped only if a den item was really removed. The audio and accessory
  // removers drop it in either case.
  if (removed) user_->RemoveTradeItem(invId, TradeItemType::DenAccessory);
  return removed;
}

void Me::RemoveDenAudioFromInventory(int32_t invId) {
  if (!user_) return;
  user_->RemoveFirstItem(InventoryType::DenAudio, invId);
  // The trade type is passed along with the id, so the entry dropped is the one for this kind of
  // item.
  user_->RemoveTradeItem(invId, TradeItemType::DenAudio);
}

void Me::RemovePotionFromInventory(int32_t invId) {
  if (user_) user_->RemoveFirstItem(InventoryType::Potion, invId);
}

// Takes the clothing out of the list first, then off whoever wears it. The `removed` pointer keeps
// the record alive for the SetEquipped calls after the list has let go of it.
void Me::RemoveAvatarAccessoryFromInventory(int32_t invId) {
  const auto me = user_;
  if (!me) return;
  auto removed = std::dynamic_pointer_cast<ClothingInfo>(me->RemoveFirstItem(InventoryType::AvatarAccessory, invId));
  if (removed) {
    // The steps depend on each other: the viewer is asked, and the avatars are changed, only if
    // the local avatar took the item off. The viewer's own avatar info follows last, and only if
    // the viewer reported a change.
    if (RecordActors::TakeOffLocalAvatarAccessory(invId)) {
      const bool viewer = RecordWindows::ViewerTakeOffAvatarAccessory(invId);
      for (const auto& owned : me->AvatarList())
        if (owned) owned->SetEquipped(removed, false);
      if (const auto shown = viewer ? RecordWindows::ViewerAvatarInfo() : nullptr) shown->SetEquipped(removed, false);
    }
  }
  me->RemoveTradeItem(invId, TradeItemType::AvatarAccessory);
}

void Me::RemovePetAccessoryFromInventory(int32_t invId) {
  const auto me = user_;
  if (!me) return;
  auto removed = std::dynamic_pointer_cast<ClothingInfo>(me->RemoveFirstItem(InventoryType::PetAccessory, invId));
  if (removed) {
    // Every owned pet is told to take the item off, whether or not the local actor wears it. This
    // differs from the avatar version, where the result of the take-off call decides.
    for (const auto& pet : me->Pets())
      if (pet) pet->SetEquipped(removed, false);
    RecordActors::TakeOffLocalPetAccessory(invId);
    // The viewer can show two pets and its infos are reached separately from the owned list, so
    // both are updated here.
    if (RecordWindows::ViewerTakeOffPetAccessory(invId)) {
      if (const auto primary = RecordWindows::ViewerPetInfoPrimary()) primary->SetEquipped(removed, false);
      if (const auto secondary = RecordWindows::ViewerPetInfoSecondary()) secondary->SetEquipped(removed, false);
    }
  }
  me->RemoveTradeItem(invId, TradeItemType::PetAccessory);
}

// --- finding ---

std::shared_ptr<DenAudioItemInfo> Me::GetDenAudioByInvId(int32_t invId) {
  // The finders in this group pass the id on to the user's record and give null when there is no
  // user, so callers have to test the result before using it.
  return user_ ? user_->GetDenAudioByInvId(invId) : nullptr;
}
std::shared_ptr<DenAccessoryInfo> Me::GetDenAccessoryByInvId(int32_t invId) {
  return user_ ? user_->GetDenAccessoryByInvId(invId) : nullptr;
}
// Looks through avatar clothing only. Pet clothing is kept in another list and has its own finder
// below.
std::shared_ptr<ClothingInfo> Me::GetClothingInfoByInvId(int32_t invId) {
  return user_ ? user_->GetAvatarAccessoryByInvId(invId) : nullptr;
}
std::shared_ptr<ClothingInfo> Me::GetPetClothingInfoByInvId(int32_t invId) {
  return user_ ? user_->GetPetClothingByInvId(invId) : nullptr;
}
std::shared_ptr<PotionInfo> Me::GetPotionFromInventory(int32_t invId) {
  return user_ ? user_->GetPotionByInvId(invId) : nullptr;
}

// --- ownership and counts ---

namespace {

// The owned records of the def's id in the lists DoesOwn searches; 0 for a def of another kind.
int32_t OwnedOfDef(const UserInfo& me, const PurchasableDef& def) {
  const std::string& id = def.defID;
  switch (ItemDefs::InventoryItemType(&def)) {
    case InventoryType::PetAccessory: return CountOfDef(me.petClothing(), id);
    case InventoryType::AvatarAccessory: return CountOfDef(me.avatarAccessories(), id);
    case InventoryType::DenAccessory: return CountOfDef(me.denAccessories(), id);
    case InventoryType::Pet: return CountOfDef(me.Pets(), id);
    case InventoryType::Avatar: {
      // Avatars give their def id through defID() and not through a `def` field read here, so
      // CountOfDef isn't used for them.
      int32_t count = 0;
      for (const auto& avatar : me.AvatarList())
        if (avatar && avatar->defID() == id) ++count;
      return count;
    }
    case InventoryType::DenRoom: return CountOfDef(me.denRooms(), id);
    case InventoryType::DenAudio: return CountOfDef(me.denAudio(), id);
    case InventoryType::Potion: return CountOfDef(me.potions(), id);
    default: return 0;
  }
}

}  // namespace

// Counts afresh on each call and doesn't touch the cache behind GetCachedOwnedCount, so the answer
// follows the lists at once.
bool Me::DoesOwn(const PurchasableDef* def) {
  if (!def || !user_) return false;
  return OwnedOfDef(*user_, *def) > 0;
}

// An item counts as collected if the history of that collection lists it or if it is owned now. An
// item that was recorded and later given away therefore still counts. Without a history, or
// without an entry for the collection, ownership alone decides.
bool Me::HasCollectedCollectionItem(const std::string& collectionDefId, const PurchasableDef& def) {
  if (collectionHistory_) {
    const auto it = collectionHistory_->find(collectionDefId);
    if (it != collectionHistory_->end()) return it->second.count(def.defID) != 0 || DoesOwn(&def);
  }
  return DoesOwn(&def);
}

// The set holds the collections whose alert is still unseen: true takes the id out and false puts
// it in. Repeating either call changes nothing.
void Me::MarkCollectionForAlert(const std::string& collectionDefId, bool alertSeen) {
  if (alertSeen)
    collectionAlerts_.erase(collectionDefId);
  else
    collectionAlerts_.insert(collectionDefId);
}

// The first call counts and stores the number; later calls return it as it is, a stored 0
// included. After ownership changes, the entry has to go through ClearOwnedCountCache before the
// new number shows.
int32_t Me::GetCachedOwnedCount(const PurchasableDef& def) {
  if (const auto it = ownedCounts_.find(def.defID); it != ownedCounts_.end()) return it->second;
  const int32_t count = user_ ? OwnedOfDef(*user_, def) : 0;
  ownedCounts_[def.defID] = count;
  return count;
}

// With a def, only the count of that id is forgotten; null empties the whole cache.
void Me::ClearOwnedCountCache(const PurchasableDef* def) {
  if (def)
    ownedCounts_.erase(def->defID);
  else
    ownedCounts_.clear();
}

std::vector<std::shared_ptr<PotionInfo>> Me::GetAllPotionsOfDef(const std::string& defId) {
  std::vector<std::shared_ptr<PotionInfo>> found;
  if (!user_) return found;
  for (const auto& potion : user_->potions())
    if (potion && potion->def && potion->def->defID == defId) found.push_back(potion);
  return found;
}

// Usable means not placed in a player store: of 5 potions with 2 in a store, 3 count. The lambda
// needs no null test because GetAllPotionsOfDef has already left null records out.
int32_t Me::GetUsableMaterialCount(const std::string& defId) {
  const auto potions = GetAllPotionsOfDef(defId);
  return static_cast<int32_t>(
      std::count_if(potions.begin(), potions.end(), [](const auto& potion) { return !potion->IsInAnyPlayerStore(); }));
}

int32_t Me::GetNumAvatarsWithDefID(const std::string& defId) {
  if (!user_) return 0;
  int32_t count = 0;
  for (const auto& avatar : user_->AvatarList())
    if (avatar && avatar->defID() == defId) ++count;
  return count;
}

// An empty list means no restriction, so the answer is true even without a user. That test must
// stay ahead of the user test.
bool Me::HasAvatarOfAnyType(const std::vector<std::string>& avatarDefIds) {
  if (avatarDefIds.empty()) return true;
  if (!user_) return false;
  for (const auto& avatar : user_->AvatarList())
    if (avatar && std::find(avatarDefIds.begin(), avatarDefIds.end(), avatar->defID()) != avatarDefIds.end())
      return true;
  return false;
}

// Here an empty list gives false, the opposite of the overload that takes ids, so the two can't be
// swapped without handling the empty case. Null defs in the list match nothing.
bool Me::HasAvatarOfAnyType(const std::vector<std::shared_ptr<BaseDef>>& avatarDefs) {
  if (avatarDefs.empty() || !user_) return false;
  for (const auto& avatar : user_->AvatarList())
    for (const auto& avatarDef : avatarDefs)
      if (avatar && avatarDef && avatar->defID() == avatarDef->defID) return true;
  return false;
}
