#include "net/replies/AvatarListMessage.h"

#include <utility>

#include "model/UserInfoMe.h"

AvatarListMessage::AvatarListMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  if (Params().empty()) return;
  Username = Data.ReadString();
  const std::string me = UserInfo::Me::UserName();
  IsMine = !me.empty() && Username == me;
  if (IsMine) Username = me;
}
