#pragma once
// "$is", an inventory limit was raised: element 2 the inventory type, element 3 the new size.
#include <cstdint>
#include <memory>

#include "data/defs/PurchasableEnums.h"
#include "net/replies/XtMessage.h"

class InventorySizeMessage : public XtMessage {
  KVRT_TYPE(InventorySizeMessage, XtMessage, "InventorySizeMessage")

 public:
  explicit InventorySizeMessage(std::shared_ptr<const Fields> inData);

  ::InventoryType InventoryType = ::InventoryType::Unknown;
  int32_t NewInventorySize = 0;
};
