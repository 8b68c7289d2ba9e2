#pragma once
// The pack hideout request sender, least form: the hideout join "hj" (no parameters), followed
// by a HideoutJoinRequestedMessage under "Network.hj".
class HideoutXtHandler {
 public:
  static void RequestJoinPackHideout();
};
