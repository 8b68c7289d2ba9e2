#pragma once
// Handler of the pack answers; so far "#lu", posted under "Network.#lu" tagged with the user name.
#include <memory>

class LevelUpdateMessage;

namespace Xt {

class PackHandler {
 public:
  static void HandleLevelUpdate(const std::shared_ptr<LevelUpdateMessage>& message);
};

}  // namespace Xt
