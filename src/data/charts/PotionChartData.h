#pragma once
// The chart of the table "PotionChart": potions, crystals, blueprints and materials.
#include <cstdint>

#include "data/ChartDataObject.h"
#include "data/catalogue/PotionDef.h"

namespace Engine {
class UITexture;
}

class PotionChartData : public ChartDataObject<PotionDef, PotionChartData> {
  KVRT_TYPE(PotionChartData, ChartDataObject<>, "PotionChartData")

 public:
  // The local player's potion records whose def is a crystal with a colour (each counts one).
  static int32_t GetTotalCrystalsInInventory();
  // The category image of the potion's craftable item on the widget (device-high quality): free
  // aspect while loading, then the width with the height in proportion, tinted with the
  // crystal's primary colour when the item is a coloured crystal.
  static void SetCraftableItemTexture(const std::shared_ptr<PotionDef>& potion, Engine::UITexture* widget, int32_t width);
};
