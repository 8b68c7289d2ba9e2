#pragma once
// "Network.cu" for a reply that carries a balance: "currencyBalance" and "currencyType".
class ICurrencyMessage;

namespace Xt {

void SendCurrencyUpdate(const ICurrencyMessage& message);

}  // namespace Xt
