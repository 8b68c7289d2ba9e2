/*
 * Rebuilds one player's model state from a long reply, read front to back through one shared
 * cursor. The constructor finds or creates the user and avatar, then ReadWorn, ReadPet, ReadPack
 * and ReadLooks each continue where the previous step stopped, so their call order is the field
 * order. Reading and model updates alternate, because several steps write straight into the user.
 */
#include "net/replies/avatar/AvatarGetMessage.h"

#include <utility>
#include <vector>

#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/ItemDefs.h"
#include "model/PetInfo.h"
#include "model/UserFitData.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/NetSocial.h"
#include "model/BuddyCardData.h"
#include "model/NameBadgeData.h"

namespace {

using ClothingList = std::vector<std::shared_ptr<ClothingInfo>>;

// One accessory of nine fields; none (its fields consumed) when the chart of `kind` lacks the def.
std::shared_ptr<ClothingInfo> ReadAccessory(XtReader& reader, InventoryType kind) {
  // The def id is read ahead of the record because it decides whether the other eight fields are
  // parsed or dropped; either way nine are consumed and the next accessory starts in the right
  // place.
  const std::string defId = reader.ReadDefId();
  auto def = ItemDefs::GetDef(kind, defId);
  if (!def) {
    for (int i = 0; i < 8; ++i) reader.ReadString();
    return nullptr;
  }
  return ClothingInfo::FromServer(std::move(def), reader);
}

// A count, then that many accessories, each known one equipped on `wearer` and collected.
void ReadWorn(XtReader& reader, InventoryType kind, ActorInfo& wearer, ClothingList& into) {
  for (int32_t i = 0, count = reader.ReadInt(); i < count; ++i) {
    auto accessory = ReadAccessory(reader, kind);
    if (!accessory) continue;
    // Equipping comes first, because the push below moves the pointer out and leaves it null.
    wearer.SetEquipped(accessory, true);
    into.push_back(std::move(accessory));
  }
}

}  // namespace

AvatarGetMessage::AvatarGetMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  if (Params().empty()) return;
  const std::string userName = Data.ReadString();
  // Leaves before the user is looked up, so this result creates no user.
  if (Data.ReadInt() == kResultNotAvailable) return;
  const auto accountType = static_cast<AccountType>(Data.ReadInt());
  const bool guide = Data.ReadInt() == 1;
  const auto status = static_cast<UserNameStatus>(Data.ReadInt());
  const DateTime lastLogin = DateTime::LocalFromUtc(Data.ReadUnixTimestampSeconds());
  auto read = ::AvatarInfo::FromServer(Data);

  auto user = UserInfo::GetByUserName(userName);
  if (user) user->userNameStatus = status;
  else user = UserInfo::Create(userName, status, -1);
  AvatarInfo = user->GetAvatarByInvId(read->invId);
  if (AvatarInfo) {
    // Starts again from the front on each pass, so no iterator is held while the list changes. The
    // loop ends only because SetEquipped with false takes the item off the list.
    while (!AvatarInfo->GetEquippedAccessories().empty()) {
      const auto first = AvatarInfo->GetEquippedAccessories().front();
      AvatarInfo->SetEquipped(first, false);
    }
  } else {
    AvatarInfo = ::AvatarInfo::CreateAvatar(user, read->invId);
  }
  AvatarInfo->CopyAppearance(*read);
  user->accountType = accountType;
  user->isGuide = guide;
  user->CurrentAvInfo = AvatarInfo;
  user->lastLoginTime = lastLogin;
  tag_ = user->userName();

  ClothingList accessories;
  ReadWorn(Data, InventoryType::AvatarAccessory, *AvatarInfo, accessories);
  user->ClearAvatarAccessories();
  for (const auto& accessory : accessories) user->AddAvatarAccessory(accessory);
  // One list gathers the clothing of both pets; clearing the user's list between the two reads and
  // refilling it each time would lose the primary pet's items.
  ClothingList petClothing;
  ReadPet(*user, true, petClothing);
  ReadPet(*user, false, petClothing);
  user->ClearPetClothing();
  for (const auto& item : petClothing) user->AddPetAccessory(item);
  user->level = Data.ReadInt();
  ReadPack();
  user->PackId = PackId;
  ReadLooks(*user);
}

void AvatarGetMessage::ReadPet(UserInfo& user, bool primary, ClothingList& petClothing) {
  const std::string defId = Data.ReadDefId();
  // An empty slot is this single field, so the def id is read here and handed to
  // PetInfo::FromServer, which continues after it.
  if (defId == "0") return;
  auto read = PetInfo::FromServer(defId, Data);
  auto held = user.GetPetWithInvId(read->invId, false);
  if (held) {
    held->CopyAppearance(*read);
  } else {
    held = read;
    user.AddPet(held);
    if (primary) user.SetCurrentPetInfoPrimary(held);
    else user.SetCurrentPetInfoSecondary(held);
  }
  ReadWorn(Data, InventoryType::PetAccessory, *held, petClothing);
}

void AvatarGetMessage::ReadPack() {
  // Consumes nothing while packs are off and one field when the pack id is 0. The switch must
  // match what the server sends, or the badge count and all that follows would be misread.
  if (!NetSocial::PacksEnabled()) return;
  PackId = Data.ReadInt();
  if (PackId == 0) return;
  PackLanguage = Data.ReadInt();
  PackCrestInfo = ::PackCrestInfo::FromReader(Data);
  PackOwnerUsername = Data.ReadString();
  PackOwnerUsernameStatus = Data.ReadInt();
}

void AvatarGetMessage::ReadLooks(UserInfo& user) {
  for (int32_t i = 0, count = Data.ReadInt(); i < count; ++i) user.unlockedBadges.insert(Data.ReadString());
  user.SetNameBadgeData(NameBadgeData::GetNameBadgeFromString(Data.ReadString()));
  user.SetBuddyCardData(BuddyCardData::GetBuddyCardDataFromString(Data.ReadString()));
  const int32_t fits = Data.ReadInt();
  if (fits < 1) return;
  // Only the local player's existing fit data is added to as it stands. The other cases clear or
  // create the container, so it exists when the loop below runs.
  if (UserInfo::Me::User().get() != &user || !user.userFitData) {
    if (user.userFitData) user.userFitData->Clear();
    else user.userFitData = std::make_shared<UserFitData>();
  }
  for (int32_t i = 0; i < fits; ++i) user.userFitData->AddFitFromString(AvatarInfo->defID(), Data.ReadString());
}
