#pragma once
// The avatar-list reply "al", least form: the user name of element 2 and whether it is the local
// player's (then `Username` is the local player's name). The avatar records come with the
// avatar replies.
#include <memory>
#include <string>

#include "net/replies/XtMessage.h"

class AvatarListMessage : public XtMessage {
  KVRT_TYPE(AvatarListMessage, XtMessage, "AvatarListMessage")

 public:
  AvatarListMessage() = default;
  explicit AvatarListMessage(std::shared_ptr<const Fields> inData);

  std::string Username;
  bool IsMine = false;
};
