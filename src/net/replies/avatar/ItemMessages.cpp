/*
 * Parsing happens in the constructors, and the first two messages also write their result into the
 * player model there, so the model has already changed when the message object is complete. Each
 * constructor fills its fields in wire order and returns at the first step that fails, which
 * leaves the later fields at their defaults. The tags are built before the owner is looked up, so
 * they are set even for an unknown owner.
 */
#include "net/replies/avatar/ItemMessages.h"

#include <utility>

#include "model/AvatarInfo.h"
#include "model/InventoryItemInfo.h"
#include "model/ItemDefs.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "util/InvariantNumber.h"

namespace {

// Pets and avatars have lists of their own; the other kinds go through the inventory.
void AddToOwner(UserInfo& owner, const std::shared_ptr<InventoryItemInfo>& item, InventoryType type) {
  // The item must really be of the class its type claims: a Pet item that is no PetInfo is dropped
  // without a word.
  if (type == InventoryType::Pet) {
    if (auto pet = std::dynamic_pointer_cast<PetInfo>(item)) owner.AddPet(pet);
  } else if (type == InventoryType::Avatar) {
    if (auto avatar = std::dynamic_pointer_cast<AvatarInfo>(item)) owner.AddAvatar(avatar);
  } else {
    owner.AddItemToInventory(item, type);
  }
}

}  // namespace

ItemMetaDataValueMessage::ItemMetaDataValueMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData), false) {
  if (Params().empty()) return;
  Username = Data.ReadString();
  ItemType = static_cast<InventoryType>(Data.ReadInt());
  InvId = Data.ReadInt();
  MetaDataKey = Data.ReadString();
  MetaDataValue = Data.ReadString();
  tag_ = Username + "." + ItemDefs::InventoryTypeName(ItemType) + "." + Invariant::ToString(InvId);
  OwnerUserInfo = UserInfo::GetByUserName(Username);
  if (!OwnerUserInfo) return;
  ItemInfo = OwnerUserInfo->GetItemInfoByInvId(InvId, ItemType);
  if (ItemInfo) ItemInfo->SetMetaData(MetaDataKey, MetaDataValue);
}

ItemInfoMessage::ItemInfoMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData), false) {
  if (Params().empty()) return;
  Username = Data.ReadString();
  ItemType = static_cast<InventoryType>(Data.ReadInt());
  ItemInfo = InventoryItemInfo::CreateOrGetFromInventory(ItemType, false, false, Data);
  // Without a record there is no inventory id, so the tag stays empty.
  if (!ItemInfo) return;
  tag_ = Invariant::ToString(ItemInfo->invId);
  const auto owner = UserInfo::GetByUserName(Username);
  if (!owner) return;
  // A held item is updated in place, so pointers to it elsewhere stay valid; ItemInfo itself goes
  // on pointing to the record obtained from the reply.
  if (const auto held = owner->GetItemInfoByInvId(ItemInfo->invId, ItemType)) ItemInfo->CopyInto(*held);
  else AddToOwner(*owner, ItemInfo, ItemType);
}

PetToAvatarMessage::PetToAvatarMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  if (Params().empty()) return;
  success = Data.ReadBool();
  if (!success) return;
  petInvId = Data.ReadInt();
  avatarInfo = AvatarInfo::FromServer(Data);
}
