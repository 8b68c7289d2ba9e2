/*
 * Announces a server error on the bus, then looks up its texts and shows them to the player.
 */
#include "net/handlers/ErrorHandler.h"

#include <utility>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/ErrorChartData.h"
#include "model/ItemDefs.h"
#include "net/replies/SystemMessages.h"
#include "ui/framework/KVRTWindowManager.h"

namespace Xt {

void ErrorHandler::HandleError(const std::shared_ptr<ErrorXtMessage>& message) {
  // Sent before the chart lookup, so listeners also get errors the chart does not know.
  CoreMessageManager::SendMessage(*message);
  const auto def = ErrorChartData::GetDefWithDefID(message->ErrorDefId);
  if (!def) {
    Dbg::LogError("HandleError: no error def " + message->ErrorDefId);
    return;
  }
  std::string text = ItemDefs::LocalizedString(def->ErrorMessageDefID);
  std::string title = ItemDefs::LocalizedString(def->ErrorTitleDefID);
  // A set hook replaces the window manager's queue rather than adding to it.
  if (queuePopupOK) queuePopupOK(text, title);
  else KVRTWindowManager::QueuePopupOK(std::move(text), std::move(title));
}

}  // namespace Xt
