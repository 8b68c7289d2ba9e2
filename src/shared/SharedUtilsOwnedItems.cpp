// Owned items and inventory look-ups: the local player's records of a def or a kind, accessories
// by sort tag, inventory count texts, kind mappings, item-kind tests and the rarity badge.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/Avatar_Local.h"
#include "core/logging/Dbg.h"
#include "data/catalogue/PotionDef.h"
#include "data/catalogue/PrizeDefs.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/PetAccessoryChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "data/features/InterfaceDefs.h"
#include "engine/WidgetKit.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/DenAudioItemInfo.h"
#include "model/ItemRecords.h"
#include "model/PetInfo.h"
#include "model/UserInfoMe.h"
#include "ui/trading/UI_Trade_Item.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"

namespace {

using Me = UserInfo::Me;
using Owned = std::vector<std::shared_ptr<PurchasedItemInfo>>;

// The records of the list whose def has the id, in the account's order.
template <class T>
void AddMatches(Owned& out, const std::vector<std::shared_ptr<T>>& records, const std::string& defID) {
  // Nothing is merged: three records of the same def give three entries. Records without a def are
  // passed over.
  for (const auto& record : records)
    if (record && record->def && record->def->defID == defID) out.push_back(record);
}

template <class T>
void AddInventory(std::vector<std::shared_ptr<InventoryItemInfo>>& out, const std::vector<std::shared_ptr<T>>& records) {
  // The list shares the account's records instead of copying them, so a change made through the
  // result is seen by the account too.
  for (const auto& record : records)
    if (record) out.push_back(record);
}

bool HasTag(const std::vector<std::string>& tags, std::string_view tag) {
  // Answers once however often the tag is listed, unlike ClothingWithTag, which adds a record
  // again for a repeated tag.
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// From the last record to the first, once per tag entry of the def that equals the tag.
std::vector<std::shared_ptr<ClothingInfo>> ClothingWithTag(const std::vector<std::shared_ptr<ClothingInfo>>& records,
                                                           std::string_view tag) {
  std::vector<std::shared_ptr<ClothingInfo>> out;
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    // A null record, a record without a def and a def of another class all give a null pointer
    // here and are skipped together.
    const auto* def = *it ? dynamic_cast<const AvatarAccessoryDef*>((*it)->def.get()) : nullptr;
    if (!def) continue;
    // A def tagged "hat", "hat" puts its record in the list twice when "hat" is asked for.
    for (const std::string& entry : def->sortTags)
      if (entry == tag) out.push_back(*it);
  }
  return out;
}

const ActorInfo* LocalAvatarRecord() {
  const auto user = Me::User();
  return user ? user->CurrentAvInfo.get() : nullptr;
}

bool PlaysAsPet() {
  // The hook may be unset; the local player then counts as playing as the avatar.
  const auto& playsAsPet = SharedUtils::ItemRulesEnv().localPlaysAsPet;
  return playsAsPet && playsAsPet();
}

const PurchasableDef* SlotDef(const UI_Trade_Item* slot) {
  // The result may be null, so callers pass it through a dynamic_cast, which accepts null and
  // gives null back.
  return slot && slot->def ? slot->def->sharedPurchasableDef() : nullptr;
}

}  // namespace

SharedUtils::ItemRulesEnvironment& SharedUtils::ItemRulesEnv() {
  // Built on the first call and shared from then on. It is returned by reference so that hooks can
  // be set from outside; the functions here test a hook before calling it and fall back to a fixed
  // answer when it is empty.
  static ItemRulesEnvironment env;
  return env;
}

std::vector<std::shared_ptr<PurchasedItemInfo>> SharedUtils::GetOwnedItemList(const IPurchasable* purchasable) {
  Owned out;
  // The class of the shared def, found by the chain of casts below, decides which of the account's
  // lists are searched. A class with no branch gives an empty list, as does a missing user.
  const PurchasableDef* shared = purchasable ? purchasable->sharedPurchasableDef() : nullptr;
  const auto user = Me::User();
  if (!shared || !user) return out;
  const std::string& id = shared->defID;
  // Avatar and pet clothing share this def class, so both lists are searched, with the avatar's
  // matches first.
  if (dynamic_cast<const AvatarAccessoryDef*>(shared)) {
    AddMatches(out, user->avatarAccessories(), id);
    AddMatches(out, user->petClothing(), id);
  } else if (const auto* den = dynamic_cast<const DenAccessoryDef*>(shared)) {
    // Defs with these two behaviours give an empty answer even when the account holds records of
    // them.
    if (den->behaviorType != DenAccessoryDef::BehaviorType::Masterpiece &&
        den->behaviorType != DenAccessoryDef::BehaviorType::Masterblock)
      AddMatches(out, user->denAccessories(), id);
  } else if (dynamic_cast<const DenDef*>(shared)) {
    AddMatches(out, user->denRooms(), id);
  } else if (dynamic_cast<const AvatarDef*>(shared)) {
    // AvatarDef stands for pets as well as avatars, so the purchasable itself is asked which it
    // is. A pet's matches come first, and the avatar list is searched in either case.
    if (purchasable->ItemType() == InventoryType::Pet) AddMatches(out, user->Pets(), id);
    AddMatches(out, user->AvatarList(), id);
  } else if (dynamic_cast<const DenAudioDef*>(shared)) {
    // This one id is answered with an empty list, whatever the account holds.
    if (id != "70851") AddMatches(out, user->denAudio(), id);
  } else if (dynamic_cast<const PotionDef*>(shared)) {
    AddMatches(out, user->potions(), id);
  }
  return out;
}

std::vector<std::shared_ptr<InventoryItemInfo>> SharedUtils::GetInventoryViaType(InventoryType type) {
  std::vector<std::shared_ptr<InventoryItemInfo>> out;
  const auto user = Me::User();
  if (!user) return out;
  switch (type) {
    case InventoryType::DenAccessory: AddInventory(out, user->denAccessories()); break;
    case InventoryType::Pet: AddInventory(out, user->Pets()); break;
    case InventoryType::AvatarAccessory: AddInventory(out, user->avatarAccessories()); break;
    case InventoryType::DenRoom: AddInventory(out, user->denRooms()); break;
    case InventoryType::Avatar: AddInventory(out, user->AvatarList()); break;
    case InventoryType::DenAudio: AddInventory(out, user->denAudio()); break;
    case InventoryType::PetAccessory: AddInventory(out, user->petClothing()); break;
    case InventoryType::Potion:
    case InventoryType::Potion_Resource:
      // Both potion kinds come from the same account list and are told apart by the def's resource
      // type, so a potion without a PotionDef fits neither.
      for (const auto& potion : user->potions()) {
        const auto* def = potion ? dynamic_cast<const PotionDef*>(potion->def.get()) : nullptr;
        if (!def) continue;
        const bool plain = def->resourceType == ResourceType::Potion;
        // Potion takes plain potions that can be bought more than once, and Potion_Resource takes
        // those of another resource type. A plain potion with `purchaseOnce` set is in neither
        // list.
        if (type == InventoryType::Potion ? plain && !def->purchaseOnce : !plain) out.push_back(potion);
      }
      break;
    default: break;
  }
  return out;
}

std::vector<const PurchasableDef*> SharedUtils::GetPurchasableDefsFromIPurchasableList(
    const std::vector<const IPurchasable*>& purchasables) {
  std::vector<const PurchasableDef*> out;
  out.reserve(purchasables.size());
  // A null entry stays as null, so the result keeps the input's length and order, and entry 3 of
  // one belongs to entry 3 of the other.
  for (const IPurchasable* p : purchasables) out.push_back(p ? p->sharedPurchasableDef() : nullptr);
  return out;
}

std::vector<std::shared_ptr<ClothingInfo>> SharedUtils::GetAvatarItems(std::string_view sortTag) {
  const auto user = Me::User();
  if (!user) return {};
  // Starts from the tagged records, last in the account first; the loop below then brings the
  // equipped ones to the front.
  std::vector<std::shared_ptr<ClothingInfo>> out = ClothingWithTag(user->avatarAccessories(), sortTag);
  if (const ActorInfo* avatar = LocalAvatarRecord())
    for (const auto& equipped : avatar->GetEquippedAccessories()) {
      const auto it = std::find(out.begin(), out.end(), equipped);
      // The rotation moves one record to the front and shifts those before it back by one. With c,
      // b, a in the list and a, then b equipped, the order becomes a, c, b and then b, a, c, so
      // the item equipped last leads.
      if (it != out.end()) std::rotate(out.begin(), it, it + 1);
    }
  return out;
}

std::vector<std::shared_ptr<ClothingInfo>> SharedUtils::GetPetItems(std::string_view sortTag) {
  const auto user = Me::User();
  // Pet clothing keeps the plain reversed order; no equipped items are moved forward here.
  return user ? ClothingWithTag(user->petClothing(), sortTag) : std::vector<std::shared_ptr<ClothingInfo>>{};
}

std::optional<std::vector<std::shared_ptr<DenAccessoryInfo>>> SharedUtils::GetDenItems(std::string_view sortTag) {
  const auto user = Me::User();
  // No user gives nullopt, while a user without matching items gives an empty list, so callers can
  // tell the two apart.
  if (!user) return std::nullopt;
  std::vector<std::shared_ptr<DenAccessoryInfo>> out;
  const auto& records = user->denAccessories();
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    const auto* def = *it ? dynamic_cast<const DenAccessoryDef*>((*it)->def.get()) : nullptr;
    if (def && HasTag(def->sortTags, sortTag)) out.push_back(*it);
  }
  return out;
}

std::vector<std::shared_ptr<DenAccessoryInfo>> SharedUtils::GetDenItemInfos(int32_t index, std::string_view sortTag) {
  const auto user = Me::User();
  if (!user || index < 0) return {};
  const auto& records = user->denAccessories();
  // The index counts through the account's whole den list in its own order, not through the
  // reversed and filtered list from GetDenItems. The answer holds one record at most, and none
  // when the tag does not match.
  if (static_cast<size_t>(index) >= records.size()) return {};
  const auto& record = records[static_cast<size_t>(index)];
  const auto* def = record ? dynamic_cast<const DenAccessoryDef*>(record->def.get()) : nullptr;
  if (def && HasTag(def->sortTags, sortTag)) return {record};
  return {};
}

std::vector<std::shared_ptr<ClothingInfo>> SharedUtils::GetAvatarItemsBestDressed() {
  const ItemRulesEnvironment& env = ItemRulesEnv();
  // The hook names the list to show, and the fixed id stands in when it is unset. The records
  // below are built from defs on each call and are not taken from the account.
  const std::string listID = env.bestDressedItemListDefId ? env.bestDressedItemListDefId() : "22150";
  const bool petsEdition = env.isBestDressedPetsEdition && env.isBestDressedPetsEdition();
  std::vector<std::shared_ptr<ClothingInfo>> out;
  const auto list = ListChartData::GetDefWithDefID(listID);
  if (!list) return out;
  int32_t number = 0;
  for (const std::string& id : list->refs) {
    if (!BaseDef::isValidDefID(id)) continue;
    // The number is used up before the def look-up, so it follows the list and not the result. If
    // the second of three valid ids has no def, the records get 0 and 2. Ids that are not valid
    // take no number.
    const int32_t invId = number++;
    // Both charts give the same def class, so the pets edition changes only where the id is looked
    // up.
    std::shared_ptr<AvatarAccessoryDef> def = petsEdition ? PetAccessoryChartData::GetDefWithDefID(id)
                                                          : AvatarAccessoryChartData::GetDefWithDefID(id);
    if (!def) continue;
    std::string colors[4];
    // Only the first colour set is used, up to four ids. A set of two fills the first two colours
    // and leaves the other two as empty strings.
    if (!def->colorDefIDs.empty())
      for (size_t i = 0; i < 4 && i < def->colorDefIDs[0].size(); ++i) colors[i] = def->colorDefIDs[0][i];
    auto record = std::make_shared<ClothingInfo>(def, colors[0], colors[1], colors[2], colors[3]);
    record->invId = invId;
    out.push_back(std::move(record));
  }
  return out;
}

std::vector<std::shared_ptr<ClothingInfo>> SharedUtils::GetAvatarItemsBestDressed(std::string_view sortTag) {
  std::vector<std::shared_ptr<ClothingInfo>> out;
  for (const auto& record : GetAvatarItemsBestDressed()) {
    // The cast needs no null test, because the form without a tag adds records only with an
    // AvatarAccessoryDef.
    const auto* def = dynamic_cast<const AvatarAccessoryDef*>(record->def.get());
    // A repeated tag adds the record again, the same rule as in ClothingWithTag.
    for (const std::string& entry : def->sortTags)
      if (entry == sortTag) out.push_back(record);
  }
  return out;
}

namespace {

template <class TDef>
int32_t CountWithTag(const std::vector<const PurchasableDef*>& defs, std::string_view tag, const char* missing) {
  int32_t count = 0;
  for (const PurchasableDef* def : defs) {
    // A null entry fails the cast just like a def of the wrong class: it is logged and left out of
    // the count, and the loop goes on.
    const auto* typed = dynamic_cast<const TDef*>(def);
    if (!typed) {
      Dbg::LogError(missing);
      continue;
    }
    if (HasTag(typed->sortTags, tag)) ++count;
  }
  return count;
}

}  // namespace

int32_t SharedUtils::GetDenItemCountWithSortTag(const std::vector<const PurchasableDef*>& defs, std::string_view sortTag) {
  return CountWithTag<DenAccessoryDef>(defs, sortTag, "DenAccessoryDef is NULL");
}

int32_t SharedUtils::GetPetItemCountWithSortTag(const std::vector<const PurchasableDef*>& defs, std::string_view sortTag) {
  // Pet clothing has the same def class as avatar clothing, so this and the avatar form give the
  // same count for the same list. Choosing the right defs is up to the caller.
  return CountWithTag<AvatarAccessoryDef>(defs, sortTag, "AvatarAccessoryDef is NULL");
}

int32_t SharedUtils::GetAvatarItemCountWithSortTag(const std::vector<const PurchasableDef*>& defs,
                                                   std::string_view sortTag) {
  return CountWithTag<AvatarAccessoryDef>(defs, sortTag, "AvatarAccessoryDef is NULL");
}

std::string SharedUtils::GetInventoryCountString(EInventoryType type, bool ignoreEquippedPets) {
  const auto user = Me::User();
  if (!user) return "0/0";
  auto size = [](const auto& list) { return static_cast<int32_t>(list.size()); };
  int32_t count = 0, limit = 0;
  switch (type) {
    case EInventoryType::AVATAR_ACC: count = size(user->avatarAccessories()), limit = Me::MaxClothingItems; break;
    case EInventoryType::AVATAR: count = size(user->AvatarList()), limit = Me::MaxAvatars; break;
    case EInventoryType::DEN_ACC: count = size(user->denAccessories()), limit = Me::MaxDenItems; break;
    case EInventoryType::DEN: count = size(user->denRooms()), limit = Me::MaxDenRooms; break;
    case EInventoryType::PET:
      count = size(user->Pets()), limit = Me::MaxPets;
      // Each comparison adds 1 when its id is not zero, so five pets with both ids set count as
      // three.
      if (ignoreEquippedPets) count -= (Me::PetInvIdPrimary != 0) + (Me::PetInvIdSecondary != 0);
      break;
    case EInventoryType::DEN_AUDIO:
      count = size(user->denAudio()), limit = GlobalChartData::GetIntWithDefID("29854", 0);
      break;
    case EInventoryType::QUIBS: {
      const auto& quibs = ItemRulesEnv().quibCount;
      // Without the hook the count is 0 and only the limit from the chart is shown.
      count = quibs ? quibs() : 0, limit = GlobalChartData::GetIntWithDefID("30380", 0);
      break;
    }
    case EInventoryType::HOTSPOT:
      count = size(user->hotspotItems()), limit = GlobalChartData::GetIntWithDefID("34637", 0);
      break;
    // The avatar-clothing limit, as the game has it.
    case EInventoryType::PET_ACC: count = size(user->petClothing()), limit = Me::MaxClothingItems; break;
    case EInventoryType::POTION: count = size(user->potions()), limit = Me::MaxPotions; break;
    default: break;
  }
  // The limit shown is never below the count: 105 items with a limit of 100 read "105/105". A
  // limit of 0 therefore shows the count on both sides, and a type with no case gives "0/0".
  return Invariant::ToString(count) + "/" + Invariant::ToString(std::max(limit, count));
}

InventoryType SharedUtils::TradeTypeToInventoryType(int32_t tradeType) {
  // The position in the table is the trade type. InventoryTypeToTradeType is the inverse, so the
  // two have to change together.
  static constexpr InventoryType kTypes[] = {InventoryType::AvatarAccessory, InventoryType::DenAccessory,
                                             InventoryType::DenAudio,        InventoryType::PetAccessory,
                                             InventoryType::Pet,             InventoryType::Potion};
  if (tradeType < 0 || tradeType >= static_cast<int32_t>(std::size(kTypes))) return InventoryType::Unknown;
  return kTypes[tradeType];
}

int32_t SharedUtils::InventoryTypeToTradeType(InventoryType type) {
  switch (type) {
    case InventoryType::DenAccessory: return 1;
    case InventoryType::Pet: return 4;
    case InventoryType::AvatarAccessory: return 0;
    case InventoryType::DenAudio: return 2;
    case InventoryType::PetAccessory: return 3;
    case InventoryType::Potion: return 5;
    // Kinds that have no trade type give -1, which TradeTypeToInventoryType turns into Unknown.
    default: return -1;
  }
}

InventoryType SharedUtils::GetInventoryTypeWithOldRecycleType(int32_t recycleType) {
  // The old recycle numbers differ from the trade types: 5 is Pet here but Potion there. The order
  // of the entries is the mapping, so inserting one would shift those after it.
  static constexpr InventoryType kTypes[] = {
      InventoryType::Unknown,      InventoryType::DenRoom,  InventoryType::DenAccessory, InventoryType::Avatar,
      InventoryType::AvatarAccessory, InventoryType::Pet,   InventoryType::DenAudio,     InventoryType::Hotspot,
      InventoryType::PetAccessory, InventoryType::Potion};
  if (recycleType < 0 || recycleType >= static_cast<int32_t>(std::size(kTypes))) return InventoryType::Unknown;
  return kTypes[recycleType];
}

bool SharedUtils::IsSapphireItem(const UI_Trade_Item* slot) {
  return slot && slot->def && slot->def->CurrencyType() == CurrencyType::Sapphires;
}

bool SharedUtils::IsTicketItem(const UI_Trade_Item* slot) {
  return slot && slot->def && slot->def->CurrencyType() == CurrencyType::Tickets;
}

bool SharedUtils::IsSetItem(const UI_Trade_Item* slot) {
  const auto* def = dynamic_cast<const AvatarAccessoryDef*>(SlotDef(slot));
  return def && def->BelongsToSetDef() != nullptr;
}

// The cast result has the type PurchasableDef, so this calls the other overload and not itself. A
// def that cannot be purchased becomes null and gives false.
bool SharedUtils::AllowSwapColor(const BaseDef* def) { return AllowSwapColor(dynamic_cast<const PurchasableDef*>(def)); }

bool SharedUtils::AllowSwapColor(const PurchasableDef* def) {
  // A swap needs a second colour set to go to, so a def with a single set gives false.
  if (const auto* den = dynamic_cast<const DenAccessoryDef*>(def)) return den->colorDefIDs.size() > 1;
  if (const auto* clothing = dynamic_cast<const AvatarAccessoryDef*>(def)) return clothing->colorDefIDs.size() > 1;
  return false;
}

bool SharedUtils::ItemIs2D(const PurchasableDef* def) {
  // These two classes are settled by the cast alone, before the inventory kind is asked for.
  if (dynamic_cast<const PrizeDef*>(def) || dynamic_cast<const UserVarDef*>(def)) return true;
  switch (GetInventoryItemType(def)) {
    case InventoryType::DenRoom:
    case InventoryType::DenAudio:
    case InventoryType::Potion:
    case InventoryType::Quib: return true;
    default: break;
  }
  // Other den accessories are not 2D; only wallpaper and flooring are.
  const auto* den = dynamic_cast<const DenAccessoryDef*>(def);
  return den && den->IsWallaperOrFlooring();
}

bool SharedUtils::ItemIsFlooringWallpaper(const PurchasableDef* def) {
  // The inventory kind must match as well as the class, a test that ItemIs2D does not make for its
  // den accessories.
  if (GetInventoryItemType(def) != InventoryType::DenAccessory) return false;
  const auto* den = dynamic_cast<const DenAccessoryDef*>(def);
  return den && den->IsWallaperOrFlooring();
}

bool SharedUtils::IsDino(const ActorInfo* record) {
  const auto* def = record ? dynamic_cast<const AvatarDef*>(record->def.get()) : nullptr;
  return def && def->isDino();
}

bool SharedUtils::IsDino(std::string_view avatarDefID) {
  const auto def = AvatarChartData::GetDefWithDefID(avatarDefID, false);
  return def && def->isDino();
}

bool SharedUtils::IsFantasy(const ActorInfo* record) {
  const auto* def = record ? dynamic_cast<const AvatarDef*>(record->def.get()) : nullptr;
  return def && def->isFantasy;
}

bool SharedUtils::IsDinoLocalAvatar() {
  // While the player plays as a pet the answer is false, even if the avatar behind it is a dino;
  // IsDinoLocalPet covers that state.
  return Avatar_Local::instance() && !PlaysAsPet() && IsDino(LocalAvatarRecord());
}

bool SharedUtils::IsDinoLocalPet() {
  if (!Avatar_Local::instance() || !PlaysAsPet()) return false;
  const auto user = Me::User();
  // Only the primary pet is looked at. A missing one gives false through the null test in IsDino.
  return user && IsDino(user->CurrentPetInfoPrimary().get());
}

void SharedUtils::SetIsRareOrExotic(Engine::GameObject* badge, const PurchasableDef* def) {
  if (!badge || !def) return;
  const auto* animal = dynamic_cast<const AvatarDef*>(def);
  const bool dino = animal && animal->isDino();
  const bool exotic = animal && animal->isExotic();
  // A def that is none of the three leaves the badge as it was. It is not hidden here, so a caller
  // that reuses a badge has to switch it off first.
  if (!dino && !exotic && !def->isRare()) return;
  SetActiveUI(badge, true);
  // Dino comes before exotic and exotic before rare, so an animal that is both dino and exotic
  // gets the dino picture. The label text below follows the same order.
  if (auto* picture = badge->GetComponentInChildren<Engine::UITexture>())
    SetIconUsingImageDefID(dino ? "71568" : exotic ? "59059" : "34890", picture, EImageQuality::DeviceHigh, nullptr,
                           false, true, true);
  if (auto* label = badge->GetComponentInChildren<Engine::UILabel>(true)) {
    label->text = LocalizationChartData::GetString(dino ? "71559" : exotic ? "58684" : "34960");
    // Dino and exotic labels become plain white, with the gradient off so that it does not tint
    // the text. A rare label keeps the colour and gradient it already has.
    if (dino || exotic) {
      label->color = Engine::Color::white();
      label->applyGradient = false;
    }
  }
}
