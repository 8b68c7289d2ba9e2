/*
 * Turns each short reply into values for listeners and, where it concerns a known user or avatar,
 * updates the shared model during construction, so the change is in place before the message can
 * be posted. An empty field list ends each reply constructor early with the defaults kept. Flat
 * replies pick their fields by element number, while those with a nested record or look pass a
 * sequential reader on. UserById links user id text to the registry for several of them.
 */
#include "net/replies/avatar/AvatarMessages.h"

#include <utility>

#include "data/defs/AvatarDef.h"
#include "data/defs/PurchasableEnums.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "model/NameBadgeData.h"
#include "util/InvariantNumber.h"

namespace {

// Text that is not an integer gives null, so callers handle it with the same check as an unknown
// user.
std::shared_ptr<UserInfo> UserById(const std::string& idText) {
  int32_t id = 0;
  return Invariant::TryParseInt32(idText, id) ? UserInfo::GetBySfsUserId(id) : nullptr;
}

// The look of "as" from element 5: def id, body colours, pattern colour, the two eye colours,
// pattern, eye, eyelashes, options, name, upgrades, the attributes, the metadata text.
void ReadLook(XtReader& reader, AvatarInfo& avatar) {
  // Each setter consumes the next field, so the order of these calls is the field layout; moving
  // one would give wrong values to it and its neighbours.
  avatar.setDefID(reader.ReadDefId());
  avatar.setColorBody1DefID(reader.ReadDefId());
  avatar.setColorBody2DefID(reader.ReadDefId());
  avatar.setColorPatternDefID(reader.ReadDefId());
  avatar.setColorEyeDefID(reader.ReadDefId());
  avatar.setColorEye2DefID(reader.ReadDefId());
  avatar.setPatternDefID(reader.ReadDefId());
  avatar.setEyeDefID(reader.ReadDefId());
  avatar.setHasEyelashes(reader.ReadString() == "1");
  avatar.setExtraAvatarOptions(reader.ReadInt());
  avatar.SetLocalizedName(reader.ReadString());
  avatar.ParseUpgradesText(reader.ReadString());
  avatar.ParseAttributes(reader);
  avatar.ParseMetaData(reader.ReadString());
}

}  // namespace

AvatarBuyMessage::AvatarBuyMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  if (Params().empty()) return;
  success_ = Data.At(2) == "1";
  if (!success_) return;
  const int32_t invId = Invariant::ParseInt32(Data.At(3));
  const std::string& defId = Data.At(4);
  AvatarInfo = ::AvatarInfo::CreateAvatar(UserInfo::Me::User(), invId);
  if (!AvatarInfo) return;
  AvatarInfo->SetLocalizedName(Data.At(5));
  AvatarInfo->setDefID(defId);
  // The def id is set before Def() is asked for. Without a def the avatar keeps its name and id,
  // and the default look is skipped.
  if (auto def = AvatarInfo->Def()) AvatarInfo->DefaultLook(*def);
}

AvatarDataMessage::AvatarDataMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  if (Params().empty()) return;
  const std::string userName = Data.ReadString();
  const auto status = static_cast<UserNameStatus>(Data.ReadInt());
  const int32_t nameBarData = Data.ReadInt();
  auto read = AvatarInfo::FromServer(Data);
  auto user = UserInfo::GetByUserName(userName);
  if (!user) user = UserInfo::Create(userName, status, -1);
  user->nameBarData = nameBarData;
  user->userNameStatus = status;
  AvInfo = AvatarInfo::CreateAvatar(user, read->invId);
  AvInfo->CopyAppearance(*read);
  AvInfo->setUserInfo(user);
  // The reply identifies the user by name, so the id used as the tag comes from the model.
  IssUserIdString = Invariant::ToString(user->sfsUserId());
}

AvatarFastPassMessage::AvatarFastPassMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  if (Params().empty()) return;
  success_ = Data.At(2) == "1";
  if (success_) UserInfo::Me::SetPendingFlagsFromServer(static_cast<int32_t>(AccountPendingFlag::NeedsFastPass), false);
}

AvatarKillMessage::AvatarKillMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  if (Params().empty()) return;
  balance_ = Invariant::ParseInt32(Data.At(2));
  const auto me = UserInfo::Me::User();
  // The ids run to the end of the reply: 500, 12, 15 from element 2 on gives a balance of 500 and
  // removes avatars 12 and 15. The ids are collected even without a local player.
  for (size_t i = 3; i < Params().size(); ++i) {
    RemovedInvIds.push_back(Invariant::ParseInt32(Params()[i]));
    if (me) me->RemoveAvatar(RemovedInvIds.back());
  }
}

CurrencyType AvatarKillMessage::CurrencyType() const { return ::CurrencyType::Gems; }

AvatarMemberPromotionMessage::AvatarMemberPromotionMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  if (Params().empty()) return;
  Username = Data.At(2);
  const auto user = UserInfo::GetByUserName(Username);
  if (!user) return;
  // Element 3 is parsed only for the local player, so its content does not matter for others.
  if (user == UserInfo::Me::User()) UserInfo::Me::PromoteToMember(Invariant::ParseInt32(Data.At(3)));
  else user->accountType = AccountType::PremiumMember;
}

AvatarRemoveMessage::AvatarRemoveMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  if (Params().empty()) return;
  IssUserIdString = Data.At(2);
  if (const auto user = UserById(IssUserIdString)) user->CurrentAvInfo = nullptr;
}

AvatarRenameMessage::AvatarRenameMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  if (Params().empty()) return;
  // Element 2 does two jobs: "0" is a refusal, and any other text is the user's id, so "37" means
  // success for user 37.
  success_ = Data.At(2) != "0";
  if (!success_) return;
  AvatarInvId = Invariant::ParseInt32(Data.At(3));
  NewName = Data.At(4);
  const auto user = UserById(Data.At(2));
  if (!user) return;
  // The tag comes from the model and stays empty for an unknown user, though the inventory id and
  // new name are already filled in.
  Username = user->userName();
  if (const auto avatar = user->GetAvatarByInvId(AvatarInvId)) avatar->SetLocalizedName(NewName);
}

AvatarSwitchMessage::AvatarSwitchMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  if (Params().empty()) return;
  success_ = Data.At(2) == "1";
  if (!success_) return;
  IssUserIdString = Data.At(3);
  const int32_t invId = Invariant::ParseInt32(Data.At(4));
  const auto user = UserById(IssUserIdString);
  if (!user) return;
  AvatarInfo = ::AvatarInfo::CreateAvatar(user, invId);
  if (user == UserInfo::Me::User()) return;
  user->CurrentAvInfo = AvatarInfo;
  // Switches from numbered access to sequential reading, starting right after the inventory id in
  // element 4.
  ReadLook(Data.SetCursor(5), *AvatarInfo);
}

AvatarSwitchMessage::AvatarSwitchMessage(bool success, std::string userIdString, std::shared_ptr<::AvatarInfo> avatar)
    : IssUserIdString(std::move(userIdString)), AvatarInfo(std::move(avatar)), success_(success) {}

AvatarPackUpdateMessage::AvatarPackUpdateMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  if (Params().empty()) return;
  PackId = Invariant::ParseInt32(Data.At(3));
  // The crest is read before the user lookup, so the message carries it even for an unknown user.
  // With -1 it stays empty, and assigning that empty value below clears the user's crest.
  if (PackId != -1) Crest = PackCrestInfo::FromReader(Data.SetCursor(4));
  const auto user = UserById(Data.At(2));
  if (!user) return;
  Username = user->userName();
  user->CurrentPackCrestInfo = Crest;
  if (PackId != -1) {
    user->PackId = PackId;
    return;
  }
  // Only -1 gets here: the user's pack id becomes 0, while the message keeps -1.
  user->SetPackMemberInfo(nullptr);
  user->PackId = 0;
}

AvatarFlightMessage::AvatarFlightMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  if (Params().empty()) return;
  SfsUserId = Data.At(2);
  IsFlying = Data.At(3) == "1";
}

AvatarNameBadgeSwitchMessage::AvatarNameBadgeSwitchMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  if (Params().empty()) return;
  IssUserIdString = Data.At(2);
  IssUserId = Invariant::ParseInt32(IssUserIdString);
  badgeData = NameBadgeData::GetNameBadgeFromString(Data.At(3));
  const auto me = UserInfo::Me::User();
  // Ids are compared as numbers, and the result is false while there is no local player.
  IsMine = me && me->sfsUserId() == IssUserId;
}
