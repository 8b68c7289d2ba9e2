#pragma once
// "aiu": an item was used. Read in sequence after the sender slot: owner name, the used item's
// inventory id and inventory type. The rest depends on the item and is read on demand by
// GetItemUseData<T>: the first call builds a T from this payload's reader and keeps it; later
// calls return the kept object, or none when it is no T.
#include <cstdint>
#include <memory>
#include <string>

#include "data/defs/PurchasableEnums.h"
#include "net/replies/XtMessage.h"

class GiftInfo;
class InventoryItemInfo;

class ItemUseMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(ItemUseMessage, XtMessage, "ItemUseMessage")

 public:
  class ItemUseData {
   public:
    virtual ~ItemUseData() = default;
  };
  // A prize-pal pet opened: the redeemed item's type and record (not the local player's own);
  // for the local player's use also a gift record, which joins the local gifts, and the item
  // joins the local inventory.
  class PrizePalItemUseData : public ItemUseData {
   public:
    explicit PrizePalItemUseData(ItemUseMessage& message);
    InventoryType RedeemedItemType = InventoryType::Unknown;
    std::shared_ptr<InventoryItemInfo> RedeemedItemInfo;
    std::shared_ptr<GiftInfo> Gift;
  };

  ItemUseMessage() = default;
  explicit ItemUseMessage(std::shared_ptr<const Fields> inData);

  const std::string& GetTag() const override { return tag_; }
  bool IsMine() const;

  template <class T>
  std::shared_ptr<T> GetItemUseData() {
    if (!useData_) useData_ = std::make_shared<T>(*this);
    return std::dynamic_pointer_cast<T>(useData_);
  }

  std::string Username;
  int32_t UsedItemInvId = 0;
  InventoryType UsedItemType = InventoryType::Unknown;

 private:
  std::shared_ptr<ItemUseData> useData_;
  std::string tag_;
};
