#pragma once
// Requests of the avatar treasure hunts: start ("js": the avatar id first, then the hunt def id),
// cancel ("jc"), prize picked ("jp"), finish ("jf") and the developer reset ("rtrDEBUG"). World
// extension, current room, keep-alive restarted, unsigned.
#include <cstdint>
#include <string_view>

class TreasureHuntXtHandler {
 public:
  static void StartTreasureHunt(int32_t huntDefId, int32_t avatarId);
  static void CancelTreasureHunt(int32_t huntDefId);
  static void PrizePickedForTreasureHunt(int32_t huntDefId);
  static void FinishTreasureHunt(int32_t huntDefId);
  static void ResetTreasureHunts();
};
