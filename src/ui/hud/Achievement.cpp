/*
 * Reads an achievement record from the server's elements, judges whether it counts as completed,
 * and works out its status and text after a local progress report. The chart def found by defID
 * supplies the daily flag, the target and the text ids. Local progress goes through
 * AchievementManager, which gives the earlier value and takes the new one.
 */
#include "ui/hud/Achievement.h"

#include <memory>

#include "core/messaging/CoreMessageManager.h"
#include "data/catalogue/AchievementDefs.h"
#include "data/charts/AchievementsChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "economy/AchievementManager.h"
#include "net/wire/XtReader.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreDateUtils.h"

namespace {

// The bounds test comes before the index moves, so a short record throws with the index still at
// the missing element. The result refers into the list and must not outlive it.
const std::string& Take(const std::vector<std::string>& elements, size_t& index) {
  if (index >= elements.size()) throw XtReadError("an achievement record ends early");
  return elements[index++];
}

// A def text filled with its arguments; "Missing" stands for itself.
std::string Filled(const std::string& locDefId, const std::vector<FormatArg>& args) {
  const std::string text = locDefId == "Missing" ? locDefId : LocalizationChartData::GetString(locDefId);
  return LocalizationChartData::FormatStoredText(locDefId, text, args);
}

}  // namespace

Achievement::Achievement(const std::vector<std::string>& elements, size_t& index) {
  defID = Take(elements, index);
  progress = Invariant::ParseInt32(Take(elements, index));
  timesCompleted = Invariant::ParseInt32(Take(elements, index));
  collectedAward = Take(elements, index) == "1";
  completedTs = std::chrono::sys_time<std::chrono::milliseconds>(
      std::chrono::milliseconds(Invariant::ParseInt64(Take(elements, index))));
}

bool Achievement::Completed() const {
  std::shared_ptr<AchievementsDef> def = AchievementsChartData::GetDefWithDefID(defID);
  const DateTime now = CoreDateUtils::Now();
  const auto day = std::chrono::floor<std::chrono::days>(completedTs);
  const std::chrono::year_month_day date(day);
  const int32_t year = static_cast<int32_t>(date.year());
  // Days count from 1: 1 February is 31 days after 1 January, so day 32. A daily completion on day
  // 32 reads not completed while now is day 31.
  const auto dayOfYear = static_cast<int32_t>((day - std::chrono::sys_days(date.year() / 1 / 1)).count()) + 1;
  if (def && def->isDaily && now.DayOfYear() < dayOfYear) return false;
  if (now.Year() < year) return false;
  return timesCompleted > 0;
}

void Achievement::Collect() {
  collectedAward = true;
  CoreMessageManager::SendMessage("OnMiniGameRewardUpdate");
}

void Achievement::UpdateAchievement(int32_t inProgress, bool addToSaved) {
  std::shared_ptr<AchievementsDef> def = AchievementsChartData::GetDefWithDefID(defID);
  // Read before the new value is stored, so prevProgress keeps the earlier one. Saved 3 and
  // inProgress 2 give 5 with addToSaved, 2 without.
  const int32_t saved = AchievementManager::GetAchievementProgress(defID);
  progress = addToSaved ? saved + inProgress : inProgress;
  prevProgress = saved;
  AchievementManager::SetAchievementProgress(defID, progress);
  // Without a def the progress is still saved, but target, status and text keep their old values.
  if (!def) return;
  progressTarget = def->targetValueInt;
  if (progress >= progressTarget) {
    status = EStatus::COMPLETED;
    text = Filled(def->localizedCompletedDefID, {progressTarget});
  } else if (progress > 0) {
    status = EStatus::INPROGRESS;
    text = Filled(def->localizedInProgressDefID, {progress, progressTarget});
  } else {
    status = EStatus::NEW;
    text = Filled(def->localizedNewDefID, {progressTarget});
  }
}
