/*
 * Reads the status first and a token only after status 1; otherwise AuthToken stays empty.
 */
#include "net/replies/RegisterAccountMessage.h"

#include <utility>

RegisterAccountMessage::RegisterAccountMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData), true) {
  Status = Data.ReadInt();
  if (Status == 1) AuthToken = Data.ReadString();
}
