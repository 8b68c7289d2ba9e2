#pragma once
// "gii": one item of another player, read in sequence: the owner's database user id, the item's
// inventory type, then one item record whose form depends on the type (den accessory, pet,
// avatar accessory, den audio, pet accessory, potion). Any other type logs an error and leaves
// `Item` empty; the message is still posted.
#include <cstdint>
#include <memory>

#include "net/replies/XtMessage.h"

enum class InventoryType : int32_t;
class InventoryItemInfo;

class GenericItemInfoMessage : public XtMessage {
  KVRT_TYPE(GenericItemInfoMessage, XtMessage, "GenericItemInfoMessage")

 public:
  GenericItemInfoMessage() = default;
  explicit GenericItemInfoMessage(std::shared_ptr<const Fields> inData);

  // The owner is the local player.
  bool IsMine() const;

  int32_t OwnerDbuid = -1;
  ::InventoryType ItemType{};
  std::shared_ptr<InventoryItemInfo> Item;
};
