/*
 * Holds the account's currency balances and answers two questions about an item: can it be paid
 * for, and is there room for it. An ordinary price is tested by working out the balance left after
 * the purchase, with a negative number meaning no. An exchange price is paid in owned items or a
 * user variable, so it is tested by counting those instead. Room is tested by comparing the length
 * of the user's list for a type with the limit of that type. The last part builds up eco credits
 * over time and works them out afresh when they are asked for.
 */
#include <cmath>
#include <set>

#include "core/logging/Dbg.h"
#include "data/catalogue/CurrencyDef.h"
#include "data/catalogue/ExchangeShopDefs.h"
#include "data/catalogue/OfferDefs.h"
#include "data/catalogue/PotionDef.h"
#include "data/catalogue/PrizeDefs.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/DenDefs.h"
#include "data/defs/IPurchasable.h"
#include "data/defs/PurchasableEnums.h"
#include "data/features/SocialEventDefs.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/GiftInfo.h"
#include "model/ItemDefs.h"
#include "model/InventoryIncreaseTier.h"
#include "model/ItemRecords.h"
#include "model/RecordDens.h"
#include "model/RecordWindows.h"
#include "model/UserInfoMe.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "util/core/CoreDateUtils.h"

namespace {

using Me = UserInfo::Me;

// The limit of an inventory type with a list; none for the others.
const int32_t* LimitOf(InventoryType type) {
  // The address is returned, not the value, so that null can mean "no limit" while a limit of 0
  // still counts as a limit.
  switch (type) {
    case InventoryType::DenAccessory: return &Me::MaxDenItems;
    case InventoryType::Pet: return &Me::MaxPets;
    case InventoryType::AvatarAccessory: return &Me::MaxClothingItems;
    case InventoryType::DenRoom: return &Me::MaxDenRooms;
    case InventoryType::Avatar: return &Me::MaxAvatars;
    case InventoryType::DenAudio: return &Me::MaxDenAudio;
    case InventoryType::PetAccessory: return &Me::MaxPetClothingItems;
    case InventoryType::Potion: return &Me::MaxPotions;
    default: return nullptr;
  }
}

// Without a user each list counts as empty, so the room checks then depend on the limit alone.
int32_t ListLength(InventoryType type) {
  const auto me = Me::User();
  if (!me) return 0;
  const auto size = [](const auto& list) { return static_cast<int32_t>(list.size()); };
  switch (type) {
    case InventoryType::DenAccessory: return size(me->denAccessories());
    case InventoryType::Pet: return size(me->Pets());
    case InventoryType::AvatarAccessory: return size(me->avatarAccessories());
    case InventoryType::DenRoom: return size(me->denRooms());
    case InventoryType::Avatar: return size(me->AvatarList());
    case InventoryType::DenAudio: return size(me->denAudio());
    case InventoryType::PetAccessory: return size(me->petClothing());
    case InventoryType::Potion: return size(me->potions());
    default: return 0;
  }
}

// Room for `count` more: the limit holds the list plus count (64-bit, no overflow).
bool Fits(InventoryType type, int64_t count) {
  // A type without a limit fits whatever the count. With a limit of 200 and 199 owned, one more
  // passes (200 >= 200) and two more fail (200 >= 201).
  const int32_t* limit = LimitOf(type);
  return !limit || int64_t{*limit} >= int64_t{ListLength(type)} + count;
}

// The kind of owned item an exchange price is paid in.
enum class PayKind { None, DenItem, Potion, Clothing };

// The class of the def decides, since an exchange entry gives only a def id and no inventory type.
// A null def gives None.
PayKind PayKindOf(const BaseDef* currency) {
  if (dynamic_cast<const DenAccessoryDef*>(currency)) return PayKind::DenItem;
  if (dynamic_cast<const PotionDef*>(currency)) return PayKind::Potion;
  if (dynamic_cast<const AvatarAccessoryDef*>(currency)) return PayKind::Clothing;
  return PayKind::None;
}

// Appends records of the def that are in no player store until `out` holds `wanted` in total. What
// `out` already holds counts too: with 3 wanted and 1 chosen beforehand, at most 2 are added.
template <class List>
void CollectFree(const List& list, const std::string& defId, size_t wanted,
                 std::vector<std::shared_ptr<InventoryItemInfo>>& out) {
  for (const auto& item : list) {
    if (out.size() >= wanted) return;
    if (!item || item->IsInAnyPlayerStore() || !item->def || item->def->defID != defId) continue;
    bool taken = false;
    // A record chosen beforehand is also in the list being walked. Without this comparison by
    // pointer it would be picked twice and count as two payments.
    for (const auto& chosen : out) taken = taken || chosen == item;
    if (!taken) out.push_back(item);
  }
}

template <class List>
int32_t CurrencyCountOfDef(const List& list, const std::string& defId) {
  int32_t count = 0;
  for (const auto& item : list)
    if (item && item->def && item->def->defID == defId) ++count;
  return count;
}

bool IsClothingDef(const BaseDef* def) { return dynamic_cast<const AvatarAccessoryDef*>(def) != nullptr; }
bool IsDenDef(const BaseDef* def) { return dynamic_cast<const DenAccessoryDef*>(def) != nullptr; }

}  // namespace

// The given balance replaces the stored one and is not added to it. A type without a case here is
// ignored.
void UserInfo::Me::UpdateCurrency(int32_t balance, CurrencyType type) {
  switch (type) {
    case CurrencyType::Gems: Gems = balance; break;
    case CurrencyType::Sapphires: Sapphires = balance; break;
    case CurrencyType::Tickets: Tickets = balance; break;
    case CurrencyType::PhantomCoins: PhantomCoins = balance; break;
    case CurrencyType::PaintSeeds: PaintSeeds = balance; break;
    case CurrencyType::EcoCredits: EcoCredits = balance; break;
    default: break;
  }
}

// An unknown type gives -1, which no caller may take for a real balance.
int32_t UserInfo::Me::GetBalance(CurrencyType type) {
  switch (type) {
    case CurrencyType::Gems: return Gems;
    case CurrencyType::Sapphires: return Sapphires;
    case CurrencyType::Tickets: return Tickets;
    case CurrencyType::PhantomCoins: return PhantomCoins;
    case CurrencyType::PaintSeeds: return PaintSeeds;
    case CurrencyType::EcoCredits: return EcoCredits;
    default: return -1;
  }
}

// The range test comes first because GetBalance answers -1 for an unknown type, and a cost of -5
// would turn that into 4 and pass. The subtraction is done in 64 bits so that extreme costs can't
// wrap around.
bool UserInfo::Me::CanAfford(CurrencyType type, int32_t cost) {
  if (static_cast<int32_t>(type) < 0 || static_cast<int32_t>(type) > 5) return false;
  return int64_t{GetBalance(type)} - cost >= 0;
}

// Gives what would be left after paying: 100 gems and a cost of 130 give -30. Null and currencies
// not listed give -1, so a caller that tests for >= 0 refuses them in the same way as a price that
// is too high.
int32_t UserInfo::Me::GetBalanceIfPurchase(const IPurchasable* item) {
  if (!item) return -1;
  switch (item->CurrencyType()) {
    case CurrencyType::Gems:
    case CurrencyType::Sapphires:
    case CurrencyType::Tickets:
    case CurrencyType::PhantomCoins:
    case CurrencyType::EcoCredits: return GetBalance(item->CurrencyType()) - item->GetCost();
    default: return -1;
  }
}

int32_t UserInfo::Me::GetBalanceIfPurchase(const BundlePackDef* bundle) {
  if (!bundle) return -1;
  switch (bundle->CurrencyType()) {
    case CurrencyType::Gems:
    case CurrencyType::Sapphires:
    case CurrencyType::Tickets:
    case CurrencyType::EcoCredits: return GetBalance(bundle->CurrencyType()) - bundle->GetCost();
    default: return -1;
  }
}

// While the exchange shop is open, an exchangeable def is judged by CanExchange alone and the
// currency balances play no part. A null item ends in GetBalanceIfPurchase, whose -1 makes the
// answer false.
bool UserInfo::Me::CanAfford(const IPurchasable* item) {
  const PurchasableDef* def = item ? item->sharedPurchasableDef() : nullptr;
  if (RecordWindows::ExchangeShopOpen() && def && def->IsExchangableItem()) return CanExchange(def);
  return GetBalanceIfPurchase(item) >= 0;
}

bool UserInfo::Me::CanExchange(const PurchasableDef* def) {
  const ExchangeShopEntryDef* entry = def ? def->ExchangeInfo.get() : nullptr;
  if (!entry) return false;
  // This has to come before the def lookup: for such an entry CurrencyDefID is the key of a user
  // variable, not the id of an item def.
  if (entry->UsesUserVarCurrency) return GetUserVar(entry->CurrencyDefID) >= entry->PurchaseCost;
  const auto currency = ItemDefs::GetDef(InventoryType::Unknown, entry->CurrencyDefID);
  const auto me = User();
  if (!currency || !me) return false;
  switch (PayKindOf(currency.get())) {
    case PayKind::DenItem: return CurrencyCountOfDef(me->denAccessories(), currency->defID) >= entry->PurchaseCost;
    case PayKind::Potion: return CurrencyCountOfDef(me->potions(), currency->defID) >= entry->PurchaseCost;
    case PayKind::Clothing: return CurrencyCountOfDef(me->avatarAccessories(), currency->defID) >= entry->PurchaseCost;
    case PayKind::None: return false;
  }
  return false;
}

// Picks the owned records that would pay the exchange price. The result can be shorter than the
// price when too few are free, and it is empty for a price paid from a user variable, so callers
// have to look at its size.
std::vector<std::shared_ptr<InventoryItemInfo>> UserInfo::Me::GetFirstInvInfosToExchange(const PurchasableDef* def,
                                                                                        int32_t preferredInvId) {
  std::vector<std::shared_ptr<InventoryItemInfo>> chosen;
  const ExchangeShopEntryDef* entry = def ? def->ExchangeInfo.get() : nullptr;
  const auto me = User();
  if (!entry || !me || entry->UsesUserVarCurrency) return chosen;
  const auto currency = ItemDefs::GetDef(InventoryType::Unknown, entry->CurrencyDefID);
  if (!currency) return chosen;
  // A negative price converted straight to size_t would become a huge number, and every matching
  // record would be collected.
  const size_t wanted = entry->PurchaseCost > 0 ? static_cast<size_t>(entry->PurchaseCost) : 0;
  switch (PayKindOf(currency.get())) {
    case PayKind::DenItem:
      // -1 means no preference. A preferred item goes in first, so CollectFree only fills up the
      // rest. If it is in a player store the result is empty and no substitute is chosen; if it
      // isn't found, the normal choice goes ahead.
      if (preferredInvId != -1) {
        if (const auto preferred = me->GetDenAccessoryByInvId(preferredInvId)) {
          if (preferred->IsInAnyPlayerStore()) return chosen;
          chosen.push_back(preferred);
        }
      }
      CollectFree(me->denAccessories(), currency->defID, wanted, chosen);
      break;
    case PayKind::Potion: CollectFree(me->potions(), currency->defID, wanted, chosen); break;
    case PayKind::Clothing: CollectFree(me->avatarAccessories(), currency->defID, wanted, chosen); break;
    case PayKind::None: break;
  }
  return chosen;
}

bool UserInfo::Me::CanFitInInventory(const IPurchasable* item) {
  if (!item) return false;
  const PurchasableDef* def = item->sharedPurchasableDef();
  switch (item->ItemType()) {
    case InventoryType::DenAccessory: {
      const auto* den = dynamic_cast<const DenAccessoryDef*>(def);
      // A hot-spot den item passes without a count, because AddItemToInventory files it under
      // Hotspot and not under DenAccessory.
      return (den && den->hotSpotItem) || Fits(InventoryType::DenAccessory, 1);
    }
    case InventoryType::AvatarAccessory: {
      const auto* clothing = dynamic_cast<const AvatarAccessoryDef*>(def);
      // Pet clothing can arrive under the AvatarAccessory type, so the def decides which of the
      // two limits applies.
      return Fits(clothing && clothing->isPetAccessory() ? InventoryType::PetAccessory : InventoryType::AvatarAccessory, 1);
    }
    case InventoryType::Pet:
    case InventoryType::DenRoom:
    case InventoryType::Avatar:
    case InventoryType::DenAudio:
    case InventoryType::PetAccessory:
    case InventoryType::Potion: return Fits(item->ItemType(), 1);
    default:
      // Defs of these three classes are accepted without a count; what is left, including a null
      // def, is refused.
      return dynamic_cast<const CurrencyExchangeDef*>(def) || dynamic_cast<const PackStatusDef*>(def) ||
             dynamic_cast<const PrizeDef*>(def);
  }
}

bool UserInfo::Me::CanFitInInventory(const GiftInfo& gift) {
  // The pointer is a PurchasableDef, so this calls the overload for that class in
  // UserInfoMeFit.cpp and not the IPurchasable one above.
  if (const auto* item = dynamic_cast<const PurchasableDef*>(gift.itemDef.get())) return CanFitInInventory(item);
  if (dynamic_cast<const CurrencyGiftInfo*>(&gift) || dynamic_cast<const UserVarGiftInfo*>(&gift)) return true;
  if (gift.itemInvType == InventoryType::Badge || gift.itemInvType == InventoryType::NameBar ||
      gift.itemInvType == InventoryType::BuddyCard)
    return true;
  Dbg::LogError("UserInfo CanFitInInventory: gift is unhandled! GiftInvId:[" + Invariant::ToString(gift.invId) +
                "] GiftType:[" + InventoryTypeName(gift.itemInvType) + "]");
  return false;
}

bool UserInfo::Me::CanFitInInventory(InventoryType type, int32_t count) { return Fits(type, count); }

// Checks a swap by its net effect. With a clothing limit of 100 and 100 owned, getting 2 and
// giving 2 leaves 100 and passes, while getting 2 and giving 1 makes 101 and fails. Only clothing
// and den items are tallied; other kinds don't affect the answer.
bool UserInfo::Me::CanFitInInventory(const std::vector<std::shared_ptr<InventoryItemInfo>>& itemsToGet,
                                     const std::vector<std::shared_ptr<InventoryItemInfo>>& itemsToGive) {
  int64_t clothing = 0, den = 0;
  const auto tally = [&](const std::vector<std::shared_ptr<InventoryItemInfo>>& items, int64_t sign) {
    for (const auto& item : items) {
      const BaseDef* def = item ? item->def.get() : nullptr;
      if (IsClothingDef(def)) clothing += sign;
      if (IsDenDef(def)) den += sign;
    }
  };
  tally(itemsToGet, 1);
  tally(itemsToGive, -1);
  return int64_t{MaxClothingItems} >= ListLength(InventoryType::AvatarAccessory) + clothing &&
         int64_t{MaxDenItems} >= ListLength(InventoryType::DenAccessory) + den;
}

int32_t UserInfo::Me::GetCurrentInventorySize(InventoryType type) { return ListLength(type); }

// A type without a limit gives 0 here, although Fits treats it as unlimited, so 0 must not be read
// as "full".
int32_t UserInfo::Me::GetMaxInventorySize(InventoryType type) {
  const int32_t* limit = LimitOf(type);
  return limit ? *limit + GetPurchasedInventoryCount(type) : 0;
}

// Each tier whose used bit is set adds the same global amount. If that amount were 50 and two of
// the three tiers were used, the result would be 100.
int32_t UserInfo::Me::GetPurchasedInventoryCount(InventoryType type) {
  using Tier = InventoryIncreaseTier;
  int32_t count = 0;
  for (const Tier tier : {Tier::Tier_1_Coins, Tier::Tier_2_Sapphires, Tier::Tier_3_Sapphires}) {
    const auto item = SharedUtils::GetInventoryPurchaseableByTier(type, static_cast<int32_t>(tier));
    // The item's used bit (PurchasableDef::GetUserVarUsed), read from this account directly.
    if (item && item->HasUserVar() && GetUserVarBit(*item->userVarRef, item->userVarBit))
      count += ItemDefs::GlobalInt("29300", 0);
  }
  return count;
}

void UserInfo::Me::UpdateRedeemableEcoCredits() {
  const int32_t power = RecordDens::EcoPowerRemaining();
  if (power < 1) return;
  const DateTime now = CoreDateUtils::Now();
  const double rate = ItemDefs::GlobalFloat("62310", 0);
  // Hours passed times rate times power: 2 hours at a rate of 0.5 with power 10 add 10 credits.
  // The sum keeps its fraction, so frequent calls don't lose small gains.
  UnredeemedEcoCredits += (now - LastEcoCreditUpdate).TotalHours() * rate * power;
  // Uses the same `now` as the sum above, so no stretch of time is counted twice or dropped
  // between the two reads.
  LastEcoCreditUpdate = now;
  const int32_t cap = ItemDefs::GlobalInt("62312", 0);
  if (UnredeemedEcoCredits > cap) UnredeemedEcoCredits = cap;
}

int32_t UserInfo::Me::RedeemableEcoCredits() {
  UpdateRedeemableEcoCredits();
  const double whole = std::trunc(UnredeemedEcoCredits);
  if (whole >= 2147483647.0) return INT32_MAX;
  if (whole <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(whole);
}
