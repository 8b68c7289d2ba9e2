/*
 * Reads the avatar list in a single pass, taking one of two record layouts depending on whether
 * the named user is the local player.
 */
#include "net/replies/AvatarListMessage.h"

#include <utility>

#include "core/logging/Dbg.h"
#include "model/AvatarInfo.h"
#include "model/UserInfoMe.h"

AvatarListMessage::AvatarListMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  if (Params().empty()) return;
  Username = Data.ReadString();
  const std::string me = UserInfo::Me::UserName();
  // Without the empty check, a blank name in the reply would match a local player whose name is
  // not yet set.
  IsMine = !me.empty() && Username == me;
  if (IsMine) Username = me;
  const auto user = IsMine ? UserInfo::Me::User() : UserInfo::GetByUserName(Username);
  if (!user) {
    Dbg::LogError("Received an avatarList for userName=" + Username + " but we have no UserInfo for them!");
    return;
  }
  if (!Data.HasNext()) return;
  for (int32_t i = 0, count = Data.ReadInt(); i < count; ++i) {
    if (!IsMine) {
      // Read separately so that the id is consumed before the name.
      const int32_t invId = Data.ReadInt();
      AvatarInfo::CreateAvatar(user, invId)->SetLocalizedName(Data.ReadString());
      continue;
    }
    auto avatar = user->AddAvatar(AvatarInfo::FromServer(Data));
    Avatars.push_back(avatar);
    if (avatar && avatar->invId == UserInfo::Me::AvatarInvId) user->CurrentAvInfo = avatar;
  }
}
