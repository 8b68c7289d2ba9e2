/*
 * Reads the type, then the size, from one moving cursor, so the order matters.
 */
#include "net/replies/ads/InventorySizeMessage.h"

#include <utility>

InventorySizeMessage::InventorySizeMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  InventoryType = Data.ReadEnumInt<::InventoryType>();
  NewInventorySize = Data.ReadInt();
}
