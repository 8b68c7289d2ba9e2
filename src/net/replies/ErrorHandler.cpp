/*
 * Announces a server error on the bus and then shows it to the player if the chart has a text for
 * it.
 */
#include "net/replies/ErrorHandler.h"

#include "core/messaging/CoreMessageManager.h"
#include "data/charts/ErrorChartData.h"
#include "model/ItemDefs.h"
#include "net/replies/SystemMessages.h"
#include "ui/framework/KVRTWindowManager.h"

namespace Xt {

void ErrorHandler::HandleError(const std::shared_ptr<ErrorXtMessage>& message) {
  // Posted before the lookup, so listeners hear of errors without a def too.
  CoreMessageManager::SendMessage(*message);
  const auto def = ErrorChartData::GetDefWithDefID(message->ErrorDefId);
  if (!def) return;
  KVRTWindowManager::QueuePopupOK(ItemDefs::LocalizedString(def->ErrorMessageDefID),
                                  ItemDefs::LocalizedString(def->ErrorTitleDefID));
}

}  // namespace Xt
