#pragma once
// Airdrop requests, to the world extension outside a sub-room, restarting the keep-alive,
// unsigned: "aca" asks for the world's current drop, "ari" claims a dropped item (drop id,
// then room def id); "asaDEBUG" (minutes, item def id, room def id, members-only flag) and
// "aoa" are developer requests.
#include <cstdint>

class AirdropXtHandler {
 public:
  static void RequestCurrentAirdrops();
  static void RedeemAirdropItem(int32_t dropId, int32_t roomDefId);
  static void ScheduleAirdropDEBUG(int32_t minutesToDrop, int32_t itemDefId, int32_t roomDefId, bool membersOnly);
  static void OverrideAutoDropDEBUG();
};
