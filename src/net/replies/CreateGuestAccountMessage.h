#pragma once
// The "lcg" answer: status 1 when the guest account was made, then its user name and log-in
// token; other statuses leave both empty.
#include <cstdint>
#include <memory>
#include <string>

#include "net/replies/XtMessage.h"

class CreateGuestAccountMessage : public XtMessage {
  KVRT_TYPE(CreateGuestAccountMessage, XtMessage, "CreateGuestAccountMessage")

 public:
  CreateGuestAccountMessage() = default;
  explicit CreateGuestAccountMessage(std::shared_ptr<const Fields> inData);

  int32_t Status = 0;
  std::string Username;
  std::string AuthToken;
};
