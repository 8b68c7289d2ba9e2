#pragma once
// The chart of the table "PrizeChart". Its look-up applies live overrides: GetDefWithDefID
// answers the replacement of an active override in place of the prize (none when the
// replacement names no prize); GetDefWithDefIDWithoutOverride is the plain look-up.
//
// GetPrizeList lists what a prize can give: one line for all numbered rare items (text
// "72527", icon "69949"), the other purchasable items and badges of its chests at the chest's
// multiplier, the currency piles of ALL and SAPPHIRES chests (icon "29498") and every line of
// GEMS chests (icon "21573"); sorted by name, then (stably) by inventory sort order. Merging
// keeps the first line of each def id with the count of its lines as quantity.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/ChartDataObject.h"
#include "data/catalogue/PrizeDefs.h"

class PrizeChartData : public ChartDataObject<PrizeDef, PrizeChartData> {
  KVRT_TYPE(PrizeChartData, ChartDataObject<>, "PrizeChartData")

 public:
  static std::shared_ptr<PrizeDef> GetDefWithDefIDWithoutOverride(std::string_view inDefID, bool inShowErrors = true);
  static std::shared_ptr<PrizeDef> GetDefWithDefID(std::string_view inDefID, bool inShowErrors = true);
  std::shared_ptr<BaseDef> GetDef(std::string_view inDefID, bool inShowErrors) override {
    return GetDefWithDefID(inDefID, inShowErrors);
  }

  static std::vector<PrizeObject> GetPrizeList(const PrizeDef* inPrize, bool inRemoveDuplicates);
  // The effect forced on the all-accessories prizes' display; "" for any other prize.
  static std::string GetForcedPrizeEffectForDef(const PrizeDef* inPrize);
  // A quantity of 0 becomes 1.
  static PrizeObject CreatePrizeObject(std::string inName, std::shared_ptr<BaseDef> inDef, int32_t inQuantity,
                                       std::string inIconDefID, std::string inForcedEffectDefID);
};
