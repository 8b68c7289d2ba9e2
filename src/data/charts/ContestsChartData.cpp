/*
 * Joins the contest table to the calendar table to find the running contest, and resolves a
 * contest's text ids through the localization chart.
 */
#include "data/charts/ContestsChartData.h"

#include "data/charts/CalendarChartData.h"
#include "data/charts/LocalizationChartData.h"

std::shared_ptr<ContestDef> ContestsChartData::CurrentContestDef() {
  for (const std::string& id : GetDefIDs()) {
    auto contest = GetDefWithDefID(id, true);
    if (!contest) continue;
    // A contest whose calendar is missing or closed is passed over, and the search goes on.
    const auto calendar = CalendarChartData::GetDefWithDefID(contest->CalendarDefID, true);
    if (calendar && calendar->IsAvailable()) return contest;
  }
  return nullptr;
}

std::string ContestsChartData::GetContestTitle(const ContestDef& contest) {
  return LocalizationChartData::GetString(contest.TitleDefID);
}

std::string ContestsChartData::GetContestDescription(const ContestDef& contest) {
  return LocalizationChartData::GetString(contest.DescriptionDefID);
}
