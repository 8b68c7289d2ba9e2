#pragma once
// The chart of the table "RewardChart". TriggerReward announces an IsBitSet reward to the server
// (the trigger variable's bit set, not from the server); the server decides whether it is
// granted, nothing here grants it. ResetRewardTracking clears the trigger bit and the tracking
// bit the same way.
#include <memory>
#include <string_view>

#include "data/ChartDataObject.h"
#include "data/catalogue/PrizeDefs.h"

class RewardChartData : public ChartDataObject<RewardDef, RewardChartData> {
  KVRT_TYPE(RewardChartData, ChartDataObject<>, "RewardChartData")

 public:
  static void TriggerReward(std::string_view inRewardDefID);
  static void TriggerReward(const RewardDef* inReward);
  static void ResetRewardTracking(std::string_view inRewardDefID);
  static void ResetRewardTracking(const RewardDef* inReward);
};
