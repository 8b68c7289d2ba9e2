/*
 * Loads feedback questions and polls and answers which question text applies and whether a poll is
 * open. A question pairs two lists by position, and a poll may name a question def that replaces
 * the usual one, looked up on demand.
 */
#include "data/features/FeedbackDefs.h"

#include <algorithm>

#include "data/charts/CalendarChartData.h"
#include "data/charts/FeedbackChartData.h"
#include "data/features/FeatureCells.h"
#include "util/core/CoreDateUtils.h"
#include "util/core/DateUtils.h"

using FeatureCells::ListOrEmpty;

namespace {

// The list without the first occurrence of its header element.
ParsableDefBase::StringList WithoutFirst(ParsableDefBase::StringList list, const char* element) {
  // Removes one occurrence at most; a list without the element comes back unchanged.
  if (auto found = std::find(list.begin(), list.end(), element); found != list.end()) list.erase(found);
  return list;
}

}  // namespace

void FeedbackDef::LoadEntry() {
  BaseDef::LoadEntry();
  LocalizationRefDefault = LoadString("LocalizationRefDefault");
  // Both lists lose their header so that positions still pair up: "Calendar", "c1", "c2" and
  // "Localization", "t1", "t2" leave c1 with t1 and c2 with t2.
  OverrideCalendarRef = WithoutFirst(ListOrEmpty(LoadStringList("OverrideCalendarRef")), "Calendar");
  OverrideLocalizationRef = WithoutFirst(ListOrEmpty(LoadStringList("OverrideLocalizationRef")), "Localization");
  MaxInputCharacterCount = LoadInt("MaxInputCharacterCount");
  pollOverride = LoadString("PollOverride");
}

std::string FeedbackDef::FeedbackQuestionDefID() const {
  for (size_t i = 0; i < OverrideCalendarRef.size(); ++i) {
    const auto calendar = CalendarChartData::GetDefWithDefID(OverrideCalendarRef[i], true);
    // List order is priority. An open calendar with no text at its position is passed over and the
    // search goes on.
    if (calendar && calendar->IsAvailable() && i < OverrideLocalizationRef.size()) return OverrideLocalizationRef[i];
  }
  return LocalizationRefDefault;
}

void FeedbackPollDef::LoadEntry() {
  BaseDef::LoadEntry();
  _dateStart = LoadDate("DateAdd");
  // Not moved by RemoveDate, so the poll closes at the stored moment and not a day later.
  _dateEnd = LoadDate("DateRemove");
  _feedbackOverrideDefId = LoadString("FeedbackOverride");
  _titleLocDefId = LoadString("Title");
  _descriptionLocDefId = LoadString("Description");
  _pollOptionDefIds = ListOrEmpty(LoadStringList("PollOptions", true));
}

std::shared_ptr<FeedbackDef> FeedbackPollDef::FeedbackOverride() {
  if (!_feedbackOverride) _feedbackOverride = FeedbackChartData::GetDefWithDefID(_feedbackOverrideDefId, true);
  return _feedbackOverride;
}

bool FeedbackPollDef::IsActive() const {
  const int64_t now = CoreDateUtils::CurrentTimeTicks();
  // With no start the end must be set: an end of 0 is never later than now, so a poll without
  // dates stays closed.
  if (_dateStart < 1) return now < _dateEnd;
  return now >= _dateStart && (now < _dateEnd || _dateEnd < 1);
}

TimeSpan FeedbackPollDef::GetTimeLeftTimeSpan() const { return DateUtils::GetTimeToDate(_dateEnd); }
