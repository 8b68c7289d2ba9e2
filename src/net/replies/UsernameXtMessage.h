#pragma once
// A payload keyed by the user name in element 2, which is also its bus tag.
#include <memory>
#include <string>

#include "net/replies/XtMessage.h"

class UsernameXtMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(UsernameXtMessage, XtMessage, "UsernameXtMessage")

 public:
  UsernameXtMessage() = default;
  explicit UsernameXtMessage(std::shared_ptr<const Fields> inData);

  const std::string& GetTag() const override { return Username; }
  std::string Username;
};
