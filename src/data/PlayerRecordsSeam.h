#pragma once
// What the defs and charts read of the local player's records, without the record classes:
// defined with them (model/PlayerRecordsSeam.cpp). Before log-in there is no player: no records,
// no mission state.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BaseDef;
class DenAccessoryInfo;
class PetInfo;

struct PlayerRecordsSeam {
  // --- missions (the player's mission progress) ---
  static bool IsMissionComplete(const std::string& missionDefId);
  static bool IsMissionTaskComplete(const std::string& missionDefId, const std::string& taskDefId);
  static bool HasClaimedMissionReward(const std::string& missionDefId);
  static const std::string& ActiveMissionDefId();

  // --- items ---
  // The player's pet by inventory id; none without it or before log-in.
  static std::shared_ptr<PetInfo> PetWithInvId(int32_t invId);
  // The player's den item records that are DNA vials, in inventory order.
  static std::vector<std::shared_ptr<DenAccessoryInfo>> DNAVials();
  // A new den item record of the def.
  static std::shared_ptr<DenAccessoryInfo> NewDenItemRecord(const std::shared_ptr<BaseDef>& def);
};
