#pragma once
// "Network.cu" for a reply that carries a balance: "currencyBalance" and "currencyType".
#include <cstdint>

#include "data/defs/PurchasableEnums.h"

class ICurrencyMessage;

namespace Xt {

void SendCurrencyUpdate(const ICurrencyMessage& message);
void SendCurrencyUpdate(int32_t balance, ::CurrencyType type);

}  // namespace Xt
