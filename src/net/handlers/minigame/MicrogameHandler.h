#pragma once
// Handler of the room microgame replies. "mgs" stores its def id (element 2) as the game started
// last and opens that game's window with the whole reply; "mgst" hands the whole reply to the
// window of the game started last and "mge" closes it and forgets the game. A def id outside the
// table opens nothing, and the state and end replies after it are ignored.
//   "70770", "73350" lucky shovel; "91821" bird watching; "79789" pot of gold; "66664" May
//   flowers; "97685" ember melt; "99998" cup game.
#include <memory>
#include <string>
#include <vector>

namespace Xt {

class MicrogameHandler {
 public:
  using Fields = std::shared_ptr<const std::vector<std::string>>;

  static void HandleStart(const Fields& data);
  static void HandleState(const Fields& data);
  static void HandleEnd(const Fields& data);

  inline static std::string _lastStartedGameDefId;
};

}  // namespace Xt
