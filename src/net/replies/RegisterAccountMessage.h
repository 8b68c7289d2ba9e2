#pragma once
// The "uar" answer: status 1 when the account was registered, then its log-in token.
#include <cstdint>
#include <memory>
#include <string>

#include "net/replies/XtMessage.h"

class RegisterAccountMessage : public XtMessage {
  KVRT_TYPE(RegisterAccountMessage, XtMessage, "RegisterAccountMessage")

 public:
  RegisterAccountMessage() = default;
  explicit RegisterAccountMessage(std::shared_ptr<const Fields> inData);

  int32_t Status = 0;
  std::string AuthToken;
};
