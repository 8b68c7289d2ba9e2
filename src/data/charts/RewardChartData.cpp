/*
 * Sets or clears reward bits through the setUserVar hook of EconomyNeighbours, doing nothing while
 * the hook is empty. The id overloads pass their lookup result on unchecked, and the def overloads
 * handle null.
 */
#include "data/charts/RewardChartData.h"

#include "data/catalogue/EconomyNeighbours.h"

void RewardChartData::TriggerReward(std::string_view inRewardDefID) { TriggerReward(GetDefWithDefID(inRewardDefID, true).get()); }

void RewardChartData::TriggerReward(const RewardDef* inReward) {
  if (!inReward || inReward->TriggerType != ERewardTriggerType::IsBitSet) return;
  if (auto& set = EconomyNeighbours::Env().setUserVar) set(inReward->TriggerUserVarDefID, inReward->TriggerValue, true, false);
}

void RewardChartData::ResetRewardTracking(std::string_view inRewardDefID) {
  ResetRewardTracking(GetDefWithDefID(inRewardDefID, true).get());
}

void RewardChartData::ResetRewardTracking(const RewardDef* inReward) {
  auto& set = EconomyNeighbours::Env().setUserVar;
  // Unlike TriggerReward, this does not test the trigger type.
  if (!inReward || !set) return;
  set(inReward->TriggerUserVarDefID, inReward->TriggerValue, false, false);
  set(inReward->TrackingUserVarDefID, inReward->TrackingBit, false, false);
}
