/*
 * Decides whether one more item of a purchasable def has room in the inventory. Some defs pass at
 * once because they are not held to a limit; for the rest, the def's kind selects both the owned
 * list and the limit, and the list plus one must not exceed that limit.
 */
#include <cstddef>

#include "data/catalogue/CurrencyDef.h"
#include "data/catalogue/PrizeDefs.h"
#include "data/defs/DenDefs.h"
#include "data/features/SocialEventDefs.h"
#include "model/ItemDefs.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"

namespace {

// Hot-spot den items and these three def classes skip the count, so they pass even when the lists
// are full.
bool AlwaysFits(const PurchasableDef& def) {
  if (const auto* den = dynamic_cast<const DenAccessoryDef*>(&def); den && den->hotSpotItem) return true;
  return dynamic_cast<const CurrencyExchangeDef*>(&def) || dynamic_cast<const PackStatusDef*>(&def) ||
         dynamic_cast<const PrizeDef*>(&def);
}

// The owned count and the limit of a kind; no limit (-1) for kinds without one.
size_t OwnedOfKind(const UserInfo& me, InventoryType kind) {
  switch (kind) {
    case InventoryType::DenAccessory: return me.denAccessories().size();
    case InventoryType::Pet: return me.Pets().size();
    case InventoryType::AvatarAccessory: return me.avatarAccessories().size();
    case InventoryType::PetAccessory: return me.petClothing().size();
    case InventoryType::DenRoom: return me.denRooms().size();
    case InventoryType::Avatar: return me.AvatarList().size();
    case InventoryType::DenAudio: return me.denAudio().size();
    case InventoryType::Potion: return me.potions().size();
    default: return 0;
  }
}

int32_t LimitOfKind(InventoryType kind) {
  using Me = UserInfo::Me;
  switch (kind) {
    case InventoryType::DenAccessory: return Me::MaxDenItems;
    case InventoryType::Pet: return Me::MaxPets;
    case InventoryType::AvatarAccessory: return Me::MaxClothingItems;
    case InventoryType::PetAccessory: return Me::MaxPetClothingItems;
    case InventoryType::DenRoom: return Me::MaxDenRooms;
    case InventoryType::Avatar: return Me::MaxAvatars;
    case InventoryType::DenAudio: return Me::MaxDenAudio;
    case InventoryType::Potion: return Me::MaxPotions;
    default: return -1;
  }
}

}  // namespace

bool UserInfo::Me::CanFitInInventory(const PurchasableDef* def) {
  if (!def) return false;
  if (AlwaysFits(*def)) return true;
  const InventoryType kind = ItemDefs::InventoryItemType(def);
  const std::shared_ptr<UserInfo> me = User();
  const size_t owned = me ? OwnedOfKind(*me, kind) : 0;
  // The sum is signed on purpose: against an unsigned one, the limit -1 would turn into a huge
  // number and everything would fit. As written, a kind without a limit is refused (1 <= -1 is
  // false), and 199 owned of 200 passes.
  return static_cast<int64_t>(owned) + 1 <= LimitOfKind(kind);
}
