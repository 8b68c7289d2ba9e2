#pragma once
// The chart of the table "BadgeChart". A badge's difficulty is the sort order of the last
// available mission (MissionsChartData::GetAvailableMissionList order) whose prize list names
// the badge's def id, 1000 when no mission does; harder badges sort first.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/ChartDataObject.h"
#include "data/catalogue/OfferDefs.h"

class BadgeChartData : public ChartDataObject<BadgeDef, BadgeChartData> {
  KVRT_TYPE(BadgeChartData, ChartDataObject<>, "BadgeChartData")

 public:
  // The difficulties come from one scan of the missions and their prizes, kept while the charts'
  // change version, every mission's fields, its calendar's answer and its prize's live override
  // are as they were at the scan.
  //
  // Negative when a sorts before b (b's difficulty below a's), 0 for equal difficulties.
  static int32_t SortBadgesByDifficulty(const BadgeDef& a, const BadgeDef& b);
  // The difficulty of every def id the available missions' prizes name.
  static std::unordered_map<std::string, int32_t> BadgeDifficulties();
  // Stable sort by difficulty, highest first; each key computed once.
  static void SortBadgesByDifficulty(std::vector<std::shared_ptr<BadgeDef>>& badges);
  // The same with difficulties already gathered by BadgeDifficulties.
  static void SortBadgesByDifficulty(std::vector<std::shared_ptr<BadgeDef>>& badges,
                                     const std::unordered_map<std::string, int32_t>& difficulties);
};
