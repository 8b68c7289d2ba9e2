#pragma once
// Posted by its class name when the session-data service says the account must pick a new user
// name; Token is the rename token the log-in window sends back.
#include <string>

#include "core/messaging/Message.h"

class RenameRequiredMessage : public Message {
  KVRT_TYPE(RenameRequiredMessage, Message, "RenameRequiredMessage")

 public:
  RenameRequiredMessage() = default;
  explicit RenameRequiredMessage(std::string token) : Token(std::move(token)) {}

  std::string Token;
};
