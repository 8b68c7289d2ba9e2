/*
 * Builds weighted prize lists out of chests and swaps prizes while a calendar window is open.
 * PrizeDef keeps parallel data: the chest ids and a comma-separated weight cell are matched by
 * position. GetPrizeList resolves them on first use and keeps the result, while HasOverride
 * remembers the last active override but tests its calendar again on each call. Rewards are plain
 * rows loaded here as well.
 */
#include "data/catalogue/PrizeDefs.h"

#include "core/logging/Dbg.h"
#include "data/catalogue/PrizeChestDef.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/DenAudioChartData.h"
#include "data/charts/DenChartData.h"
#include "data/charts/PetAccessoryChartData.h"
#include "data/charts/PetChartData.h"
#include "data/charts/PotionChartData.h"
#include "data/charts/PrizeChartData.h"
#include "data/charts/PrizeChestChartData.h"
#include "data/charts/PrizeOverrideChartData.h"
#include "util/InvariantNumber.h"

namespace {

// Weights of "PrizeChestPercentage": "" is one weight 1; a piece that is no integer ends the
// list there (its chest and later ones get no weight).
std::vector<int32_t> ChestWeights(const std::string& cell, const std::string& prizeID) {
  // An empty cell thus covers a prize with a single chest; a second chest would find no weight.
  if (cell.empty()) return {1};
  std::vector<int32_t> out;
  size_t start = 0;
  while (true) {
    const size_t end = cell.find(',', start);
    int32_t w = 0;
    // At the last piece end is npos, and substr then takes the rest of the cell.
    if (!Invariant::TryParseInt32(std::string_view(cell).substr(start, end == std::string::npos ? end : end - start), w)) {
      Dbg::LogError("PrizeDef " + prizeID + ": PrizeChestPercentage is no integer list: " + cell);
      // Stops instead of skipping the piece, because skipping would shift later weights onto the
      // wrong chests: "70,x,30" gives just 70, not 70 and 30.
      break;
    }
    out.push_back(w);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

// Every resolved def gets the chest's full weight rather than a share of it, so two items in a
// chest of weight 70 add 140 to the total. Ids without a def, or whose def is not purchasable, add
// neither an entry nor weight, which keeps the total equal to the sum of the entries.
template <class TChart>
void AddEntries(PrizeDef::PrizeStats& stats, const std::optional<ParsableDefBase::StringList>& ids, int32_t w) {
  if (!ids) return;
  for (const std::string& id : *ids) {
    std::shared_ptr<PurchasableDef> def = std::dynamic_pointer_cast<PurchasableDef>(
        std::shared_ptr<BaseDef>(TChart::GetDefWithDefID(id, true)));
    if (!def) continue;  // the look-up has logged it
    stats.prizes.emplace_back(std::move(def), w);
    // Added as unsigned so that an oversized sum wraps around instead of being signed overflow,
    // which is undefined.
    stats.totalWeight = static_cast<int32_t>(static_cast<uint32_t>(stats.totalWeight) + static_cast<uint32_t>(w));
  }
}

// Stores the bare id without a look-up, so here, unlike in AddEntries, an id adds its weight
// whether or not a def exists for it.
void AddIdEntries(PrizeDef::PrizeStats& stats, const std::optional<ParsableDefBase::StringList>& ids, int32_t w) {
  if (!ids) return;
  for (const std::string& id : *ids) {
    stats.prizes.emplace_back(id, w);
    stats.totalWeight = static_cast<int32_t>(static_cast<uint32_t>(stats.totalWeight) + static_cast<uint32_t>(w));
  }
}

}  // namespace

void PrizeOverrideDef::LoadEntry() {
  BaseDef::LoadEntry();
  calendarDefId = LoadString("CalendarRef");
  replacementPrizeDefId = LoadString("ReplacementPrize");
}

// A calendar that cannot be found means the override is off.
bool PrizeOverrideDef::IsOverrideActive() const {
  const std::shared_ptr<CalendarDef> calendar = CalendarChartData::GetDefWithDefID(calendarDefId, true);
  return calendar && calendar->IsAvailable();
}

void PrizeDef::LoadEntry() {
  PurchasableDef::LoadEntry();
  prizeChestRefArray = LoadStringList("PrizeChestRefArray");
  prizeChestPercentage = LoadString("PrizeChestPercentage");
  prizeOverrideRefArray = LoadStringList("PrizeOverrideRefArray");
  imageRef = LoadString("ImageRef");
}

// The result says that an override is active; the replacement itself is handed out through the
// pointer, which is null when the result is false.
bool PrizeDef::HasOverride(std::shared_ptr<PrizeDef>& outOverridden, bool inShowErrors) {
  // The remembered override is kept as long as its window is open, so the list is not searched
  // again and an earlier entry that opens meanwhile does not displace it. Once it closes, the
  // search below runs anew.
  if (lastOverrideDef_ && lastOverrideDef_->IsOverrideActive()) {
    outOverridden = PrizeChartData::GetDefWithDefIDWithoutOverride(lastOverrideDef_->replacementPrizeDefId, inShowErrors);
    return true;
  }
  if (prizeOverrideRefArray && !prizeOverrideRefArray->empty()) {
    // List order is priority: the first active override is taken.
    for (const auto& prizeOverride : PrizeOverrideChartData::GetDefsWithDefIDs(*prizeOverrideRefArray, true)) {
      if (!prizeOverride->IsOverrideActive()) continue;
      lastOverrideDef_ = prizeOverride;
      outOverridden = PrizeChartData::GetDefWithDefIDWithoutOverride(prizeOverride->replacementPrizeDefId, true);
      return true;
    }
  }
  outOverridden = nullptr;
  return false;
}

// A re-roll makes sense only when the chart's list for this prize holds at least two entries.
bool PrizeDef::IsReRollEligible() {
  return PrizeChartData::GetPrizeList(this, false).size() > 1;
}

// The returned reference points into the cache, so it lives no longer than this def.
const PrizeDef::PrizeStats& PrizeDef::GetPrizeList() {
  if (cachedPrizeStats_) return *cachedPrizeStats_;
  // The cache is set before it is filled, so a prize without chests also keeps its empty list and
  // is not worked out again.
  cachedPrizeStats_ = PrizeStats{};
  PrizeStats& stats = *cachedPrizeStats_;
  const std::vector<int32_t> weights = ChestWeights(prizeChestPercentage, defID);
  if (!prizeChestRefArray) return stats;
  for (size_t i = 0; i < prizeChestRefArray->size(); ++i) {
    const std::shared_ptr<PrizeChestDef> chest = PrizeChestChartData::GetDefWithDefID((*prizeChestRefArray)[i], true);
    // A missing chest still uses up its position: with weights "50,30,20" and the second chest not
    // found, the third keeps 20.
    if (!chest) continue;
    if (i >= weights.size()) {
      Dbg::LogError("PrizeDef " + defID + ": no weight for chest " + chest->defID);
      continue;
    }
    // With weights "70,30", two items in the first chest and one in the second, the total comes to
    // 70 + 70 + 30 = 170.
    const int32_t w = weights[i];
    AddEntries<AvatarAccessoryChartData>(stats, chest->avatarAccessoryRefArray, w);
    AddEntries<DenAccessoryChartData>(stats, chest->denAccessoryRefArray, w);
    AddEntries<AvatarChartData>(stats, chest->avatarRefArray, w);
    AddEntries<PetChartData>(stats, chest->petRefArray, w);
    AddEntries<PetAccessoryChartData>(stats, chest->petAccessoryRefArray, w);
    AddEntries<DenChartData>(stats, chest->denRefArray, w);
    AddEntries<DenAudioChartData>(stats, chest->denAudioRefArray, w);
    AddEntries<PotionChartData>(stats, chest->potionRefArray, w);
    // Badges and name bars enter as ids, so a reader of the list has to handle entries without a
    // def.
    AddIdEntries(stats, chest->badgeRefArray, w);
    AddIdEntries(stats, chest->nameBarRefArray, w);
  }
  return stats;
}

void RewardDef::LoadEntry() {
  BaseDef::LoadEntry();
  TriggerUserVarDefID = LoadString("TriggerUserVarRef");
  // The trigger type is the column's number cast directly, with no range check.
  TriggerType = static_cast<ERewardTriggerType>(LoadInt("TriggerType"));
  TriggerValue = LoadInt("TriggerValue");
  PrizeChestDefID = LoadString("PrizeChestRef");
  TrackingUserVarDefID = LoadString("TrackingUserVarRef");
  TrackingBit = LoadInt("TrackingUserVarBit");
}
