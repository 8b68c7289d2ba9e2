/*
 * Reads the status, then collects names until the reader runs out; after status 1 the remaining
 * fields are left unread.
 */
#include "net/replies/UserNameAvailableMessage.h"

#include <utility>

UserNameAvailableMessage::UserNameAvailableMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData), true) {
  Status = Data.ReadInt();
  if (Status == 1) return;
  while (Data.HasNext()) {
    std::string name = Data.ReadString();
    if (!name.empty()) Suggestions.push_back(std::move(name));
  }
}
