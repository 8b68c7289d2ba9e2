#include "data/charts/BadgeChartData.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "data/ChartChanges.h"
#include "data/catalogue/PrizeDefs.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/MissionsChartData.h"
#include "data/charts/PrizeChartData.h"
#include "data/defs/CalendarDef.h"
#include "engine/Application.h"

namespace {

constexpr int32_t kNoMission = 1000;

int32_t DifficultyOf(const std::unordered_map<std::string, int32_t>& keys, const std::string& defID) {
  const auto it = keys.find(defID);
  return it == keys.end() ? kNoMission : it->second;
}

// One mission of the chart as the difficulties were worked out: the fields its availability and
// prize read, its calendar and (when available) its prize as looked up then. The defs are the
// charts': they live while the charts' change version holds, which is checked first.
struct BadgeMissionState {
  const MissionDef* mission = nullptr;
  bool disabled = false;
  bool hidden = false;
  int32_t sortOrder = 0;
  std::string prizeRef;
  std::string calendarDefID;
  const CalendarDef* calendar = nullptr;
  const PrizeDef* prize = nullptr;     // the plain look-up
  const PrizeDef* answered = nullptr;  // the look-up with live overrides
  bool available = false;
};

// Only a prize that lists overrides can be answered by another (a found override is one of them).
bool MayBeOverridden(const PrizeDef* prize) {
  return prize && prize->prizeOverrideRefArray && !prize->prizeOverrideRefArray->empty();
}

// The difficulties of the last scan, valid while the charts' change version, the play state, every
// mission's fields, its calendar's answer and its prize's overrides are as they were then.
class BadgeDifficultyCache {
 public:
  const std::unordered_map<std::string, int32_t>& Keys() {
    if (!StillValid()) Scan();
    return byId_;
  }

  int32_t Of(const BadgeDef& badge) {
    if (!slots_.empty()) {
      const BaseDef* def = &badge;
      for (size_t i = Slot(def);; i = (i + 1) & (slots_.size() - 1)) {
        if (slots_[i].def == def) return slots_[i].difficulty;
        if (!slots_[i].def) break;
      }
    }
    return DifficultyOf(byId_, badge.defID);
  }

 private:
  struct DefSlot {
    const BaseDef* def = nullptr;
    int32_t difficulty = kNoMission;
  };

  size_t Slot(const BaseDef* def) const {
    const uint64_t bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(def)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(bits >> shift_);
  }

  bool StillValid() {
    MissionsChartData::instance();  // a lazy reload takes a new change version
    if (!scanned_ || version_ != ChartChanges::Version() || playing_ != Engine::Application::isPlaying())
      return false;
    for (const BadgeMissionState& state : missions_) {
      const MissionDef& mission = *state.mission;
      if (mission.isDisabled != state.disabled || mission.hiddenAchievement != state.hidden ||
          mission.sortOrder != state.sortOrder || mission.prizeRef != state.prizeRef ||
          mission.calendarDefID != state.calendarDefID)
        return false;
      const bool available = !state.disabled && (!state.calendar || state.calendar->IsAvailable());
      if (available != state.available) return false;
      if (available && !state.hidden && MayBeOverridden(state.prize) &&
          PrizeChartData::GetDefWithDefID(state.prizeRef, true).get() != state.answered)
        return false;
    }
    // The override look-ups may have read rows.
    return version_ == ChartChanges::Version();
  }

  void Scan() {
    missions_.clear();
    byId_.clear();
    slots_.clear();
    listed_.clear();
    std::vector<BadgeMissionState*> available;
    for (const std::string& id : MissionsChartData::GetDefIDs()) {
      auto mission = MissionsChartData::GetDefWithDefID(id, true);
      if (!mission) continue;
      BadgeMissionState& state = missions_.emplace_back();
      state.disabled = mission->isDisabled;
      state.hidden = mission->hiddenAchievement;
      state.sortOrder = mission->sortOrder;
      state.prizeRef = mission->prizeRef;
      state.calendarDefID = mission->calendarDefID;
      state.available = mission->IsAvailable();
      state.calendar = CalendarChartData::GetDefWithDefID(state.calendarDefID, false).get();
      state.mission = mission.get();
    }
    // The available list as MissionsChartData::GetAvailableMissionList orders it.
    for (BadgeMissionState& state : missions_)
      if (state.available && !state.hidden) available.push_back(&state);
    std::sort(available.begin(), available.end(),
              [](const BadgeMissionState* a, const BadgeMissionState* b) { return a->sortOrder < b->sortOrder; });
    for (BadgeMissionState* listed : available) {
      BadgeMissionState& state = *listed;
      const auto answered = PrizeChartData::GetDefWithDefID(state.prizeRef, true);
      state.answered = answered.get();
      state.prize = PrizeChartData::GetDefWithDefIDWithoutOverride(state.prizeRef, false).get();
      for (const PrizeObject& object : PrizeChartData::GetPrizeList(answered.get(), false)) {
        if (!object.baseDef) continue;
        byId_[object.baseDef->defID] = state.sortOrder;
        listed_.push_back(object.baseDef);
      }
    }
    IndexListed();
    playing_ = Engine::Application::isPlaying();
    version_ = ChartChanges::Version();
    scanned_ = true;
  }

  // The listed defs by address, each with the difficulty of its id.
  void IndexListed() {
    if (listed_.empty()) return;
    const size_t size = std::bit_ceil(listed_.size() * 2);
    shift_ = 64 - std::countr_zero(size);
    slots_.assign(size, DefSlot{});
    for (const auto& listed : listed_) {
      const BaseDef* def = listed.get();
      size_t i = Slot(def);
      while (slots_[i].def && slots_[i].def != def) i = (i + 1) & (size - 1);
      slots_[i] = {def, byId_.at(def->defID)};
    }
  }

  bool scanned_ = false;
  bool playing_ = false;
  uint64_t version_ = 0;
  std::vector<BadgeMissionState> missions_;
  std::unordered_map<std::string, int32_t> byId_;
  // Held, so that no other def takes a listed one's address while the table is read.
  std::vector<std::shared_ptr<BaseDef>> listed_;
  std::vector<DefSlot> slots_;
  int shift_ = 64;
};

BadgeDifficultyCache& TheBadgeDifficulties() {
  static BadgeDifficultyCache cache;
  return cache;
}

template <class Key>
void SortBadgesByKey(std::vector<std::shared_ptr<BadgeDef>>& badges, Key&& key) {
  // Small (key, index) pairs are sorted; the badges are moved once into their places.
  std::vector<std::pair<int32_t, uint32_t>> order;
  order.reserve(badges.size());
  for (size_t i = 0; i < badges.size(); ++i)
    order.emplace_back(badges[i] ? key(*badges[i]) : kNoMission, static_cast<uint32_t>(i));
  std::stable_sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
  std::vector<std::shared_ptr<BadgeDef>> sorted;
  sorted.reserve(badges.size());
  for (const auto& [difficulty, index] : order) sorted.push_back(std::move(badges[index]));
  badges = std::move(sorted);
}

}  // namespace

std::unordered_map<std::string, int32_t> BadgeChartData::BadgeDifficulties() { return TheBadgeDifficulties().Keys(); }

int32_t BadgeChartData::SortBadgesByDifficulty(const BadgeDef& a, const BadgeDef& b) {
  BadgeDifficultyCache& cache = TheBadgeDifficulties();
  cache.Keys();
  const int32_t ka = cache.Of(a);
  const int32_t kb = cache.Of(b);
  return kb < ka ? -1 : (kb > ka ? 1 : 0);
}

void BadgeChartData::SortBadgesByDifficulty(std::vector<std::shared_ptr<BadgeDef>>& badges) {
  BadgeDifficultyCache& cache = TheBadgeDifficulties();
  cache.Keys();
  SortBadgesByKey(badges, [&cache](const BadgeDef& badge) { return cache.Of(badge); });
}

void BadgeChartData::SortBadgesByDifficulty(std::vector<std::shared_ptr<BadgeDef>>& badges,
                                            const std::unordered_map<std::string, int32_t>& keys) {
  SortBadgesByKey(badges, [&keys](const BadgeDef& badge) { return DifficultyOf(keys, badge.defID); });
}
