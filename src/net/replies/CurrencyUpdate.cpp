#include "net/replies/CurrencyUpdate.h"

#include "core/messaging/CoreMessageManager.h"
#include "data/defs/PurchasableEnums.h"
#include "net/replies/EventParams.h"
#include "core/messaging/IMessage.h"
#include "net/replies/NetworkEventID.h"

namespace Xt {

void SendCurrencyUpdate(const ICurrencyMessage& message) {
  CoreMessageManager::SendMessageOld(NetworkEventID::OnCurrencyUpdate,
                                     {EventParams::CurrencyBalance, message.CurrencyBalance(),
                                      EventParams::CurrencyType, message.CurrencyType()});
}

}  // namespace Xt
