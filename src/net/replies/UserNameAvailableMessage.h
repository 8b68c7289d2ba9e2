#pragma once
// The "uua" answer: status 1 when the name is free; otherwise every non-empty field after the
// status, in order, is a suggested name.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/replies/XtMessage.h"

class UserNameAvailableMessage : public XtMessage {
  KVRT_TYPE(UserNameAvailableMessage, XtMessage, "UserNameAvailableMessage")

 public:
  UserNameAvailableMessage() = default;
  explicit UserNameAvailableMessage(std::shared_ptr<const Fields> inData);

  int32_t Status = 0;
  std::vector<std::string> Suggestions;
};
