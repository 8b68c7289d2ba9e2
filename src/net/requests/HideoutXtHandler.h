#pragma once
// The pack hideout request sender: the hideout join "hj" (no parameters, also used to return to
// the hideout after a change of game server), followed by a HideoutJoinRequestedMessage under
// "Network.hj"; the colour cloud's use "dccu" and paint "dccp" (no parameters).
class HideoutXtHandler {
 public:
  static void RequestJoinPackHideout();
  static void RequestColorCloudUse();
  static void RequestColorCloudPaint();
};
