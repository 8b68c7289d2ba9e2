#pragma once
// The avatar-list reply "al". Read in sequence from element 2: the user name (`IsMine` when it
// is the local player's, whose name `Username` then holds), a count and the avatars: for the
// local player full records, added to the account (the one of Me's avatar id becomes current)
// and listed in `Avatars`; for another player inventory id and name, found or created with that
// name (`Avatars` stays empty). Another player the registry lacks is logged and ends the read
// (empty list); so does a reply that stops after the name.
#include <memory>
#include <string>
#include <vector>

#include "net/replies/XtMessage.h"

class AvatarInfo;

class AvatarListMessage : public XtMessage {
  KVRT_TYPE(AvatarListMessage, XtMessage, "AvatarListMessage")

 public:
  AvatarListMessage() = default;
  explicit AvatarListMessage(std::shared_ptr<const Fields> inData);

  std::string Username;
  bool IsMine = false;
  std::vector<std::shared_ptr<AvatarInfo>> Avatars;
};
