#pragma once
// The game's chart manager: the framework's chart manager with the game's chart slots in front
// of the framework's (see CoreChartDataManager).
#include <span>

#include "data/CoreChartDataManager.h"

class ChartDataManager : public CoreChartDataManager {
  KVRT_TYPE(ChartDataManager, CoreChartDataManager, "ChartDataManager")
  KVRT_MANAGER_INSTANCE(ChartDataManager, CoreChartDataManager)

 public:
  ChartDataManager();
  ChartDataManager(const ChartDataManager& other) = default;

 private:
  static std::span<const SlotSpec> GameSlots();
};
