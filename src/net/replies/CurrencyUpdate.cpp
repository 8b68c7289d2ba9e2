/*
 * Posts a balance and its currency type as one bus event; the message overload only unpacks the
 * two values and calls the other.
 */
#include "net/replies/CurrencyUpdate.h"

#include "core/messaging/CoreMessageManager.h"
#include "data/defs/PurchasableEnums.h"
#include "net/replies/EventParams.h"
#include "core/messaging/IMessage.h"
#include "net/replies/NetworkEventID.h"

namespace Xt {

void SendCurrencyUpdate(const ICurrencyMessage& message) {
  SendCurrencyUpdate(message.CurrencyBalance(), message.CurrencyType());
}

void SendCurrencyUpdate(int32_t balance, ::CurrencyType type) {
  // The list alternates key and value, so each key must directly precede its value.
  CoreMessageManager::SendMessageOld(NetworkEventID::OnCurrencyUpdate,
                                     {EventParams::CurrencyBalance, balance, EventParams::CurrencyType, type});
}

}  // namespace Xt
