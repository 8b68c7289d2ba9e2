#pragma once
// "ndg": the server drains the player's node and names another (element 2). The handler listens
// for "Network.OnSwitchServer", shows the progress screen and, once it has appeared, moves the
// network manager to the new node. After the log-in there, the listener removes itself and loads
// the default world level "1446". A second "ndg" before then switches to its own node too, but
// the bus refuses the second listener (logged), so the level loads once.
#include <memory>
#include <string>
#include <vector>

class Message;

namespace Xt {

class NodeHopHandler {
 public:
  static constexpr const char* kDefaultWorldLevel = "1446";

  static void HandleNodeHopDrainGo(const std::shared_ptr<const std::vector<std::string>>& data);
  static void OnSwitchServer(Message& message);
};

}  // namespace Xt
