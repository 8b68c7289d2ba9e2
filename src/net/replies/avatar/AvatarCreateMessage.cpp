/*
 * Parses one avatar's arrival through a single forward-moving reader and then writes the result
 * into the shared user model. The constructor reads the fixed fields, ReadOptional takes those
 * announced by a bit mask, and ApplyToModel runs last, once everything it needs has been read.
 * Afterwards AvatarInfo refers to the model's avatar instead of the freshly parsed one.
 */
#include "net/replies/avatar/AvatarCreateMessage.h"

#include <utility>

#include "data/charts/AvatarEmoteChartData.h"
#include "data/charts/MiniGameChartData.h"
#include "model/AvatarInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/NameBadgeData.h"

// Carries the optional values that the message does not keep as members. A clear flag bit leaves
// the initial value standing, so the account type is then 1.
struct AvatarCreateMessage::Optional {
  int32_t accountType = 1;
  int32_t nameBarData = 0;
  std::string persistentEmoteId;
  std::string persistentEmoteData;
  std::string activeEmoteId;
  std::string hostPvpDefId;
};

AvatarCreateMessage::AvatarCreateMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData), false) {
  if (Params().empty()) return;
  // The room id sits one element before the usual first payload field, so the cursor is placed by
  // hand.
  Data.SetCursor(1);
  IssRoomID = Data.ReadInt();
  const int32_t userId = Data.ReadInt();
  const std::string userName = Data.ReadString();
  const int32_t status = Data.ReadInt();
  const int32_t level = Data.ReadInt();
  Position = Data.ReadVector3();
  Rotation = Engine::Quaternion::Euler(0.0f, static_cast<float>(Data.ReadInt()), 0.0f);
  ActionDefID = Data.ReadDefId();
  IsFlying = Data.ReadBool();
  NameBarSettings = Data.ReadString();
  AvatarInfo = ::AvatarInfo::FromServer(Data);
  Optional optional;
  ReadOptional(optional);
  ApplyToModel(userName, userId, status, level, optional);
}

void AvatarCreateMessage::ReadOptional(Optional& out) {
  // The fields of the set bits follow in ascending bit order: a mask of 5 means an account type
  // and then pets, with no name bar data between. Reordering these tests would misalign the later
  // reads.
  const int32_t flags = Data.ReadInt();
  if (flags & accountType) out.accountType = Data.ReadInt();
  if (flags & nameBarData) out.nameBarData = Data.ReadInt();
  if (flags & pet) {
    // Each pet slot has its own presence number, so a secondary pet can come without a primary
    // one.
    if (Data.ReadInt() > 0) PrimaryPetInfo = PetInfo::FromServer(Data);
    if (Data.ReadInt() > 0) SecondaryPetInfo = PetInfo::FromServer(Data);
  }
  // The text is not kept, but it must be consumed to keep the later fields aligned.
  if (flags & blendColor) Data.ReadString();
  if (flags & persistentEmote) {
    out.persistentEmoteId = Data.ReadDefId();
    out.persistentEmoteData = Data.ReadString();
  }
  if (flags & activeEmote) out.activeEmoteId = Data.ReadDefId();
  if (flags & hostPvpMinigameDefId) out.hostPvpDefId = Data.ReadDefId();
  if (flags & avatarEffects) {
    for (int32_t i = 0, count = Data.ReadInt(); i < count; ++i) {
      StatusEffectEntry& effect = StatusEffectData.emplace_back();
      effect.defId = Data.ReadDefId();
      effect.alpha = Data.ReadInt();
      effect.durationSeconds = Data.ReadInt();
      effect.causeDefId = Data.ReadDefId();
      effect.avatarInvId = Data.ReadInt();
    }
  }
  if (flags & packCrestInfo) {
    PackID = Data.ReadInt();
    PackCrestInfo = ::PackCrestInfo::FromReader(Data);
  }
}

void AvatarCreateMessage::ApplyToModel(const std::string& userName, int32_t userId, int32_t status, int32_t level,
                                       const Optional& optional) {
  auto user = UserInfo::GetByUserName(userName);
  if (!user) user = UserInfo::Create(userName, static_cast<UserNameStatus>(status), -1);
  user->setSfsUserId(userId);
  user->level = level;
  user->SetNameBadgeData(NameBadgeData::GetNameBadgeFromString(NameBarSettings));
  // Without a crest in the reply, the user's stored pack stays as it was.
  if (PackCrestInfo) {
    user->PackId = PackID;
    user->CurrentPackCrestInfo = PackCrestInfo;
  }
  if (PrimaryPetInfo) {
    user->AddPet(PrimaryPetInfo, false, true);
    user->SetCurrentPetInfoPrimary(PrimaryPetInfo);
  }
  if (SecondaryPetInfo) {
    user->AddPet(SecondaryPetInfo, false, true);
    user->SetCurrentPetInfoSecondary(SecondaryPetInfo);
  }
  auto avatar = ::AvatarInfo::CreateAvatar(user, AvatarInfo->invId);
  avatar->CopyAppearance(*AvatarInfo);
  // An absent id clears the emote, so one left from an earlier arrival does not linger.
  avatar->persistentEmote =
      optional.persistentEmoteId.empty() ? nullptr : AvatarEmoteChartData::GetDefWithDefID(optional.persistentEmoteId);
  avatar->persistentEmoteData = optional.persistentEmoteData;
  avatar->activeEmote =
      optional.activeEmoteId.empty() ? nullptr : AvatarEmoteChartData::GetDefWithDefID(optional.activeEmoteId, false);
  avatar->hostPvpDef =
      optional.hostPvpDefId.empty() ? nullptr : MiniGameChartData::GetDefWithDefID(optional.hostPvpDefId, false);
  AvatarInfo = avatar;
  user->isGuide = false;
  user->userNameStatus = static_cast<UserNameStatus>(status);
  user->accountType = static_cast<AccountType>(optional.accountType);
  user->nameBarData = optional.nameBarData;
  user->CurrentAvInfo = avatar;
}
