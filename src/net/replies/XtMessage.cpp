#include "net/replies/XtMessage.h"

#include <utility>

XtMessage::XtMessage(std::shared_ptr<const Fields> inData, bool parseFromUserId) {
  if (!inData || inData->empty()) return;
  // Element 0 is the command code; after the sender slot, derived constructors continue at element
  // 2.
  Data = XtReader(std::move(inData), 1);
  if (parseFromUserId) FromUserId = Data.ReadInt();
  else Data.Skip(1);
}
