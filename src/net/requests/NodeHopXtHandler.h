#pragma once
// "nd": asks the server for the node to move to while the player's node drains (answered by
// "ndg"); world extension, restarting the keep-alive, unsigned.
class NodeHopXtHandler {
 public:
  static void RequestDrainNodeHop();
};
