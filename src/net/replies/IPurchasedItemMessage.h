#pragma once
// A buy reply that names the bought item: its inventory type and record.
#include <cstdint>
#include <memory>

enum class InventoryType : int32_t;
class PurchasedItemInfo;

class IPurchasedItemMessage {
 public:
  virtual ~IPurchasedItemMessage() = default;
  virtual ::InventoryType InventoryType() const = 0;
  virtual std::shared_ptr<PurchasedItemInfo> ItemInfo() const = 0;
};
