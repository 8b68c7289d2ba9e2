#include "data/charts/BadgeChartData.h"

#include <algorithm>

#include "data/catalogue/PrizeDefs.h"
#include "data/charts/MissionsChartData.h"
#include "data/charts/PrizeChartData.h"

namespace {

constexpr int32_t kNoMission = 1000;

int32_t DifficultyOf(const std::unordered_map<std::string, int32_t>& keys, const std::string& defID) {
  const auto it = keys.find(defID);
  return it == keys.end() ? kNoMission : it->second;
}

}  // namespace

std::unordered_map<std::string, int32_t> BadgeChartData::BadgeDifficulties() {
  std::unordered_map<std::string, int32_t> keys;
  for (const auto& mission : MissionsChartData::GetAvailableMissionList()) {
    const auto prize = PrizeChartData::GetDefWithDefID(mission->prizeRef, true);
    for (const PrizeObject& object : PrizeChartData::GetPrizeList(prize.get(), false))
      if (object.baseDef) keys[object.baseDef->defID] = mission->sortOrder;
  }
  return keys;
}

int32_t BadgeChartData::SortBadgesByDifficulty(const BadgeDef& a, const BadgeDef& b) {
  const auto keys = BadgeDifficulties();
  const int32_t ka = DifficultyOf(keys, a.defID);
  const int32_t kb = DifficultyOf(keys, b.defID);
  return kb < ka ? -1 : (kb > ka ? 1 : 0);
}

void BadgeChartData::SortBadgesByDifficulty(std::vector<std::shared_ptr<BadgeDef>>& badges) {
  const auto keys = BadgeDifficulties();
  std::vector<std::pair<int32_t, std::shared_ptr<BadgeDef>>> keyed;
  keyed.reserve(badges.size());
  for (auto& badge : badges) keyed.emplace_back(badge ? DifficultyOf(keys, badge->defID) : kNoMission, std::move(badge));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
  for (size_t i = 0; i < keyed.size(); ++i) badges[i] = std::move(keyed[i].second);
}
