/*
 * Answers questions about the local player's missions, pets and den items by passing them on to
 * the user records. Nothing is cached here, so an answer reflects the records at the moment of the
 * call.
 */
#include "data/PlayerRecordsSeam.h"

#include "data/defs/DenDefs.h"
#include "model/DenAccessoryInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"

bool PlayerRecordsSeam::IsMissionComplete(const std::string& missionDefId) {
  return UserInfo::Me::IsMissionComplete(missionDefId);
}

bool PlayerRecordsSeam::IsMissionTaskComplete(const std::string& missionDefId, const std::string& taskDefId) {
  return UserInfo::Me::IsMissionTaskComplete(missionDefId, taskDefId);
}

bool PlayerRecordsSeam::HasClaimedMissionReward(const std::string& missionDefId) {
  return UserInfo::Me::HasClaimedReward(missionDefId);
}

const std::string& PlayerRecordsSeam::ActiveMissionDefId() { return UserInfo::Me::ActiveMissionDefId; }

// Gives nullptr when there is no local user, so callers must test the result.
std::shared_ptr<PetInfo> PlayerRecordsSeam::PetWithInvId(int32_t invId) {
  const auto me = UserInfo::Me::User();
  return me ? me->GetPetWithInvId(invId, false) : nullptr;
}

std::vector<std::shared_ptr<DenAccessoryInfo>> PlayerRecordsSeam::DNAVials() {
  std::vector<std::shared_ptr<DenAccessoryInfo>> out;
  const std::shared_ptr<UserInfo> user = UserInfo::Me::User();
  if (!user) return out;
  for (const auto& record : user->denAccessories()) {
    // A null record and a def of another class both end as a null `def` here, so the vial test
    // runs on den accessory defs alone.
    const auto* def = record ? dynamic_cast<const DenAccessoryDef*>(record->def.get()) : nullptr;
    if (def && def->IsDNAVial()) out.push_back(record);
  }
  return out;
}

std::shared_ptr<DenAccessoryInfo> PlayerRecordsSeam::NewDenItemRecord(const std::shared_ptr<BaseDef>& def) {
  return DenAccessoryInfo::Create(def);
}
