#pragma once
// "dbg": posts the server's debug flags by class.
#include <memory>

class GetDebugFlagsMessage;

namespace Xt {

class DebugFlagsHandler {
 public:
  static void HandleRequestDebugFlags(const std::shared_ptr<GetDebugFlagsMessage>& message);
};

}  // namespace Xt
