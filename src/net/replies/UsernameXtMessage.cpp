/*
 * Reads the name directly after the sender id, which the base constructor has consumed.
 */
#include "net/replies/UsernameXtMessage.h"

#include <utility>

UsernameXtMessage::UsernameXtMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData), true) {
  Username = Data.ReadString();
}
