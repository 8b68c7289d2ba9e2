#pragma once
// The chart of the table "PotionChart": potions, crystals, blueprints and materials.
#include <cstdint>

#include "data/ChartDataObject.h"
#include "data/catalogue/PotionDef.h"

class PotionChartData : public ChartDataObject<PotionDef, PotionChartData> {
  KVRT_TYPE(PotionChartData, ChartDataObject<>, "PotionChartData")

 public:
  // The local player's potion records whose def is a crystal with a colour (each counts one).
  static int32_t GetTotalCrystalsInInventory();
};
