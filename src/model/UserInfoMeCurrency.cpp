#include <algorithm>

#include "data/defs/IPurchasable.h"
#include "data/defs/PurchasableEnums.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/UserInfoMe.h"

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

int32_t UserInfo::Me::GetBalanceIfPurchase(const IPurchasable* def) {
  if (!def) return -1;
  const int32_t balance = GetBalance(def->CurrencyType());
  return balance < 0 ? -1 : balance - def->GetCost();
}

bool UserInfo::Me::CanPurchase(const IPurchasable* def) {
  if (!def || GetBalanceIfPurchase(def) < 0) return false;
  const std::shared_ptr<UserInfo> me = User();
  if (!me) return true;
  switch (def->ItemType()) {
    case InventoryType::AvatarAccessory: return me->avatarAccessories().size() < static_cast<size_t>(std::max(MaxClothingItems, 0));
    case InventoryType::PetAccessory: return me->petClothing().size() < static_cast<size_t>(std::max(MaxPetClothingItems, 0));
    case InventoryType::DenAccessory: return me->denAccessories().size() < static_cast<size_t>(std::max(MaxDenItems, 0));
    default: return true;
  }
}
