/*
 * Reads the status first and goes on to the name and token only when it is 1.
 */
#include "net/replies/CreateGuestAccountMessage.h"

#include <utility>

CreateGuestAccountMessage::CreateGuestAccountMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData), true) {
  Status = Data.ReadInt();
  if (Status != 1) return;
  Username = Data.ReadString();
  AuthToken = Data.ReadString();
}
