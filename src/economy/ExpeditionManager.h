#pragma once
// Pet expeditions, least form: whether the expedition scene is sailing (pets away on an
// expedition show their eyes only then). A plain flag that the expedition feature will own.
class ExpeditionManager {
 public:
  inline static bool sailing = false;
  static void ResetStatics() { sailing = false; }
};
