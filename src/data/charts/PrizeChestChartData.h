#pragma once
// The chart of the table "PrizeChestChart". GetItemList expands a chest into display lines:
// for the all-accessories chest "83929" first every accessory flagged "AllAccessoriesChest" (in
// the accessory chart's id order), then the items of its lists (avatars, accessories, den items,
// den music, pet accessories, pets, potions, badges, name badges, dens, user variables), then
// one line per currency amount above 0 (gems, sapphires, tickets, phantom coins) with the
// chest's multiplier as quantity. It draws nothing.
#include <vector>

#include "data/ChartDataObject.h"
#include "data/catalogue/PrizeChestDef.h"
#include "data/catalogue/PrizeDefs.h"

class PrizeChestChartData : public ChartDataObject<PrizeChestDef, PrizeChestChartData> {
  KVRT_TYPE(PrizeChestChartData, ChartDataObject<>, "PrizeChestChartData")

 public:
  static std::vector<PrizeObject> GetItemList(const PrizeChestDef& inChest);
};
