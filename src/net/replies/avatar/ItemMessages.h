#pragma once
// Item records and metadata from the server (the sender slot is skipped by the first two).
//   "aim" ItemMetaDataValueMessage: owner name, inventory type, inventory id, key, value; the
//         pair is stored on the owner's item when the registry knows both. Tag: owner, type name
//         and inventory id joined by '.' ("Ann.AvatarAccessory.1234").
//   "Ii"  ItemInfoMessage: owner name, inventory type, the item record (not the local player's
//         own); copied into the owner's held item of that id, else added to the owner. Tag: the
//         item's inventory id.
//   "apa" PetToAvatarMessage: success (not "0"), then the pet's inventory id and the avatar
//         record; the model is not changed.
#include <cstdint>
#include <memory>
#include <string>

#include "data/defs/PurchasableEnums.h"
#include "net/replies/XtMessage.h"

class AvatarInfo;
class InventoryItemInfo;
class UserInfo;

class ItemMetaDataValueMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(ItemMetaDataValueMessage, XtMessage, "ItemMetaDataValueMessage")

 public:
  ItemMetaDataValueMessage() = default;
  explicit ItemMetaDataValueMessage(std::shared_ptr<const Fields> inData);
  const std::string& GetTag() const override { return tag_; }

  std::string Username;
  InventoryType ItemType = InventoryType::Unknown;
  int32_t InvId = 0;
  std::string MetaDataKey;
  std::string MetaDataValue;
  std::shared_ptr<UserInfo> OwnerUserInfo;
  std::shared_ptr<InventoryItemInfo> ItemInfo;

 private:
  std::string tag_;
};

class ItemInfoMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(ItemInfoMessage, XtMessage, "ItemInfoMessage")

 public:
  ItemInfoMessage() = default;
  explicit ItemInfoMessage(std::shared_ptr<const Fields> inData);
  const std::string& GetTag() const override { return tag_; }

  std::string Username;
  InventoryType ItemType = InventoryType::Unknown;
  std::shared_ptr<InventoryItemInfo> ItemInfo;

 private:
  std::string tag_;
};

class PetToAvatarMessage : public XtMessage {
  KVRT_TYPE(PetToAvatarMessage, XtMessage, "PetToAvatarMessage")

 public:
  PetToAvatarMessage() = default;
  explicit PetToAvatarMessage(std::shared_ptr<const Fields> inData);

  bool success = false;
  int32_t petInvId = 0;
  std::shared_ptr<AvatarInfo> avatarInfo;
};
