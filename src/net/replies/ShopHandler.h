#pragma once
// Handler of the shop answers; so far "$is", posted under "Network.$is".
#include <memory>

class InventorySizeMessage;

namespace Xt {

class ShopHandler {
 public:
  static void HandleInventorySizeUpdate(const std::shared_ptr<InventorySizeMessage>& message);
};

}  // namespace Xt
