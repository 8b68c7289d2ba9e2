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
  SortBadgesByDifficulty(badges, BadgeDifficulties());
}

void BadgeChartData::SortBadgesByDifficulty(std::vector<std::shared_ptr<BadgeDef>>& badges,
                                            const std::unordered_map<std::string, int32_t>& keys) {
  // Small (key, index) pairs are sorted; the badges are moved once into their places.
  std::vector<std::pair<int32_t, uint32_t>> order;
  order.reserve(badges.size());
  for (size_t i = 0; i < badges.size(); ++i)
    order.emplace_back(badges[i] ? DifficultyOf(keys, badges[i]->defID) : kNoMission, static_cast<uint32_t>(i));
  std::stable_sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
  std::vector<std::shared_ptr<BadgeDef>> sorted;
  sorted.reserve(badges.size());
  for (const auto& [key, index] : order) sorted.push_back(std::move(badges[index]));
  badges = std::move(sorted);
}
