#pragma once
// The chart of the table "MiniGameBalanceChart": single tuning numbers of the mini-games. The
// getters answer the caller's default when the def does not exist (the look-up logged).
#include <cstdint>
#include <string_view>

#include "data/ChartDataObject.h"
#include "data/features/MiniGameDefs.h"

class MiniGameBalanceChartData : public ChartDataObject<MiniGameBalanceDef, MiniGameBalanceChartData> {
  KVRT_TYPE(MiniGameBalanceChartData, ChartDataObject<>, "MiniGameBalanceChartData")

 public:
  static int32_t GetIntWithDefID(std::string_view inDefID, int32_t defaultValueIfDefNotFound) {
    const auto def = GetDefWithDefID(inDefID, true);
    return def ? def->Int : defaultValueIfDefNotFound;
  }
  static float GetFloatWithDefID(std::string_view inDefID, float defaultValueIfDefNotFound) {
    const auto def = GetDefWithDefID(inDefID, true);
    return def ? def->Float : defaultValueIfDefNotFound;
  }
};
