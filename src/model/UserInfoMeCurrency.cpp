#include "data/defs/PurchasableEnums.h"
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
