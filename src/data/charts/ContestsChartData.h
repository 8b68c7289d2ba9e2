#pragma once
// The chart of the table "ContestsChart". CurrentContestDef: the first contest in table order
// whose calendar exists and is open; none when there is none.
#include <memory>
#include <string>

#include "data/ChartDataObject.h"
#include "data/features/SocialEventDefs.h"

class ContestsChartData : public ChartDataObject<ContestDef, ContestsChartData> {
  KVRT_TYPE(ContestsChartData, ChartDataObject<>, "ContestsChartData")

 public:
  static std::shared_ptr<ContestDef> CurrentContestDef();
  static std::string GetContestTitle(const ContestDef& contest);
  static std::string GetContestDescription(const ContestDef& contest);
};
