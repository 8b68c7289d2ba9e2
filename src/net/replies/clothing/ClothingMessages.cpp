/*
 * Parses the clothing replies in the constructors; some of them also change the player model
 * there, others just keep the values for their listeners. Full accessory lists go through
 * ClothingItemReader, while the changed lists go item by item through ApplyChangedList. The
 * messages about a particular user share FindUser, which works from Username, so that field must
 * be read first. Reads follow the wire order, and a step left out would shift all that come after
 * it.
 */
#include "net/replies/clothing/ClothingMessages.h"

#include <utility>

#include "core/logging/Dbg.h"
#include "data/defs/PurchasableEnums.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/AccountListManager.h"
#include "net/replies/clothing/ClothingItemReader.h"
#include "util/InvariantNumber.h"

namespace {

// The counts at elements 4 and 5, then the ids put on and those taken off, each looked up among
// the owner's items and worn or taken off.
template <class Lookup>
void ApplyChangedList(XtReader& data, ActorInfo& actor, Lookup lookup) {
  // Jumps to a fixed element, so it does not matter how many fields the caller has read before.
  data.SetCursor(4);
  const int32_t onCount = data.ReadInt();
  const int32_t offCount = data.ReadInt();
  // One loop covers both groups: with counts 2 and 1, indexes 0 and 1 are put on and index 2 is
  // taken off. An unknown id is logged but still consumed, so the ids after it keep their places.
  for (int32_t i = 0; i < onCount + offCount; ++i) {
    const bool on = i < onCount;
    const int32_t invId = data.ReadInt();
    if (auto item = lookup(invId)) actor.SetEquipped(item, on);
    else Dbg::LogError(std::string("*** item turning ") + (on ? "on" : "off") + " CANT FIND invId=" + Invariant::ToString(invId));
  }
}

}  // namespace

// --- purchases ---

ClothingBuyMessage::ClothingBuyMessage(std::shared_ptr<const Fields> inData, bool resultAsInteger)
    : XtMessage(std::move(inData)) {
  // The replies state the result in two ways: one is parsed as a number, the other must be exactly
  // the text "1". On failure nothing more is read, and the balance, currency and id keep their
  // defaults.
  success_ = resultAsInteger ? Data.ReadInt() == 1 : Data.ReadString() == "1";
  if (!success_) return;
  balance_ = Data.ReadInt();
  currency_ = Data.ReadEnumInt<::CurrencyType>();
  inventoryId_ = Data.ReadInt();
}

ClothingBuyCustomMessage::ClothingBuyCustomMessage(std::shared_ptr<const Fields> inData)
    : ClothingBuyMessage(std::move(inData), true) {
  // The base constructor has already consumed the purchase fields, so the reader now stands at the
  // pair count. When a key occurs twice, its last value stays.
  if (!success_) return;
  const int32_t count = Data.ReadInt();
  for (int32_t i = 0; i < count; ++i) {
    const int32_t key = Data.ReadInt();
    customData[key] = Data.ReadString();
  }
}

// --- inventories ---

ClothingInventoryMessage::ClothingInventoryMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  // No avatar is passed, because each item of the local player names its own wearers.
  ClothingItemReader::CreateAvatarItemsFromData(Data, UserInfo::Me::User(), nullptr, false);
}

PetClothingInventoryMessage::PetClothingInventoryMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  ClothingItemReader::CreatePetItemsFromData(Data, UserInfo::Me::User(), nullptr);
}

// --- what a user's avatar or pets wear ---

void ClothingUserMessage::FindUser(bool logMiss) {
  // On a miss User is null and IssUserIdString is left as it was.
  User = UserInfo::GetByUserName(Username);
  if (User) IssUserIdString = Invariant::ToString(User->sfsUserId());
  else if (logMiss) Dbg::LogError("UserInfo is NULL");
}

ClothingInUseListMessage::ClothingInUseListMessage(std::shared_ptr<const Fields> inData)
    : ClothingUserMessage(std::move(inData)) {
  Username = Data.ReadString();
  const int32_t avatarInvId = Data.ReadInt();
  FindUser(true);
  // The leading :: is needed because the member of the same name hides the class; the PetInfo
  // lookups below need it too.
  AvatarInfo = ::AvatarInfo::GetByUserNameAndId(Username, avatarInvId);
  if (!AvatarInfo) {
    Dbg::LogError("AvatarInfo is NULL");
    return;
  }
  // The avatar's own user takes precedence over the one found by name, which serves as the
  // fallback.
  ClothingItemReader::CreateAvatarItemsFromData(Data, AvatarInfo->userInfo() ? AvatarInfo->userInfo() : User,
                                                AvatarInfo, true);
}

ClothingChangedListMessage::ClothingChangedListMessage(std::shared_ptr<const Fields> inData)
    : ClothingUserMessage(std::move(inData)) {
  // Here the id comes before the name, the reverse of the in-use replies.
  const int32_t avatarInvId = Data.ReadInt();
  Username = Data.ReadString();
  FindUser(false);
  AvatarInfo = ::AvatarInfo::GetByUserNameAndId(Username, avatarInvId);
  if (!User || !AvatarInfo) return;
  const auto owner = User;
  ApplyChangedList(Data, *AvatarInfo, [&](int32_t id) { return owner->GetAvatarAccessoryByInvId(id); });
  const auto me = UserInfo::Me::User();
  // The saved account is refreshed only when the change concerns the avatar the local player is
  // currently using and that avatar yields a non-empty text form. Changes to other avatars, other
  // players or pets do not touch it.
  if (me && owner == me && me->CurrentAvInfo == AvatarInfo && !AvatarInfo->ToBase64String(nullptr).empty())
    AccountListManager::SaveAvatarInfo(*me);
}

PetClothingChangedListMessage::PetClothingChangedListMessage(std::shared_ptr<const Fields> inData)
    : ClothingUserMessage(std::move(inData)) {
  const int32_t petInvId = Data.ReadInt();
  Username = Data.ReadString();
  FindUser(false);
  PetInfo = ::PetInfo::GetByUserNameAndId(Username, petInvId);
  if (!User || !PetInfo) return;
  const auto owner = User;
  ApplyChangedList(Data, *PetInfo, [&](int32_t id) { return owner->GetPetClothingByInvId(id); });
}

PetClothingInUseListMessage::PetClothingInUseListMessage(std::shared_ptr<const Fields> inData)
    : ClothingUserMessage(std::move(inData)) {
  Username = Data.ReadString();
  FindUser(false);
  // When the first pet is not known its item list stays unread, so the second slot cannot be found
  // and is not tried.
  if (!ReadPet(PetInfoPrimary)) return;
  ReadPet(PetInfoSecondary);
}

bool PetClothingInUseListMessage::ReadPet(std::shared_ptr<::PetInfo>& slot) {
  const int32_t petInvId = Data.ReadInt();
  // An id of 0 or below marks an empty slot, which has no item list; only the closing field below
  // follows it.
  if (petInvId > 0) {
    slot = ::PetInfo::GetByUserNameAndId(Username, petInvId);
    const auto owner = slot ? slot->userInfo() : nullptr;
    // The owner comes from the pet itself, not from User, so a pet without one also ends the read.
    if (!owner) {
      Dbg::LogError("PetClothingInUseListMessage: pet invId=" + Invariant::ToString(petInvId) + " of " + Username +
                    " is not known; the rest of the reply is not read");
      return false;
    }
    ClothingItemReader::CreatePetItemsFromData(Data, owner, slot);
  }
  // Each slot closes with one more integer. Its value is not used, but it must be consumed so that
  // the next slot starts at its pet id.
  Data.ReadInt();
  return true;
}

// --- outfits, recycling, use ---

ClothingOutfitListMessage::ClothingOutfitListMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  const int32_t count = Data.ReadInt();
  for (int32_t i = 0; i < count; ++i) {
    // The fields 2, 3, 11, 12, 13, 0 give two outfits, {11, 12, 13} and an empty one. An empty
    // outfit keeps its place, so the positions match the reply.
    std::vector<int32_t>& outfit = Outfits.emplace_back();
    const int32_t length = Data.ReadInt();
    for (int32_t j = 0; j < length; ++j) outfit.push_back(Data.ReadInt());
  }
  UserInfo::Me::SetOutfits(Outfits);
}

ClothingRecycleMessage::ClothingRecycleMessage(std::shared_ptr<const Fields> inData, bool pets)
    : XtMessage(std::move(inData)) {
  // No count is sent: after the balance, each field up to the end is an id.
  balance_ = Data.ReadInt();
  while (Data.HasNext()) InvIds.push_back(Data.ReadInt());
  // The reply itself does not say which kind the ids belong to, so the pets flag given by the
  // caller picks the inventory.
  for (const int32_t id : InvIds) {
    if (pets) UserInfo::Me::RemovePetAccessoryFromInventory(id);
    else UserInfo::Me::RemoveAvatarAccessoryFromInventory(id);
  }
}

::CurrencyType ClothingRecycleMessage::CurrencyType() const { return ::CurrencyType::Gems; }

ClothingRecycleAllMessage::ClothingRecycleAllMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  success_ = Data.ReadString() == "1";
  // This reply brings no ids, and no item is removed from the model here; only the balance is
  // taken.
  if (success_) balance_ = Data.ReadInt();
}

::CurrencyType ClothingRecycleAllMessage::CurrencyType() const { return ::CurrencyType::Gems; }

ClothingUseMessage::ClothingUseMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  success_ = Data.ReadString() == "1";
}

// --- names and fits ---

CustomAvatarClothingNameMessage::CustomAvatarClothingNameMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  // Name and status are read whatever the result, so they are also filled in on a refusal.
  success_ = Data.ReadString() == "1";
  Username = Data.ReadString();
  Status = Data.ReadEnumInt<UserNameStatus>();
}

ClothingUserFitMessage::ClothingUserFitMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  success_ = Data.ReadBool();
  if (!success_) return;
  AvatarDefId = Data.ReadString();
  AccessoryDefId = Data.ReadString();
  FitOffset.flags = Data.ReadInt();
  FitOffset.scale = Data.ReadInt();
  // The loops write straight into the offset and take one field per element, so the sizes of pos
  // and rot are part of the wire layout.
  for (int32_t& axis : FitOffset.pos) axis = Data.ReadInt();
  for (int32_t& axis : FitOffset.rot) axis = Data.ReadInt();
}
