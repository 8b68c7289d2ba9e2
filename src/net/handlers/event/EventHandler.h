#pragma once
// Handler of the seasonal event status reply: the map nodes are posted by class name.
#include <memory>

class GetGloam2025StatusMessage;

namespace Xt {

class EventHandler {
 public:
  static void HandleGetGloam2025Status(const std::shared_ptr<GetGloam2025StatusMessage>& message);
};

}  // namespace Xt
