/*
 * Loads the box entries and lists the boxes that are open now or still to come. Both lists reach
 * the calendar through calendarDef, so a box without a calendar def appears in neither.
 */
#include "data/charts/IAPBoxChartData.h"

#include <algorithm>

#include "data/catalogue/OfferDefs.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/HighlightChartData.h"
#include "data/defs/CalendarDef.h"
#include "util/DateTime.h"

namespace {

// Both an empty string and "-1" count as no reference.
bool IAPBoxRefSet(const std::string& ref) { return !ref.empty() && ref != "-1"; }

}  // namespace

void IAPBoxDef::LoadEntry() {
  BaseDef::LoadEntry();
  // A missing list becomes an empty one, so such a box counts as having no prizes when sorted.
  prizeDefRefArray = LoadStringList("Items", true).value_or(std::vector<std::string>{});
  calendarRef = LoadString("CalendarRef");
  highlightRef = LoadString("Highlight");
  factRef = LoadString("FactRef");
  userVarRef = LoadString("UserVarRef");
  promoUserVarRef = LoadString("PromoUserVarRef");
}

std::shared_ptr<CalendarDef> IAPBoxDef::calendarDef() const {
  // The lookup is made only when the calendar chart has an instance; callers must handle null.
  if (!IAPBoxRefSet(calendarRef) || !CalendarChartData::HasInstance()) return nullptr;
  return CalendarChartData::GetDefWithDefID(calendarRef, false);
}

std::shared_ptr<HighlightDef> IAPBoxDef::highlightDef() const {
  if (!IAPBoxRefSet(highlightRef) || !HighlightChartData::HasInstance()) return nullptr;
  return HighlightChartData::GetDefWithDefID(highlightRef, false);
}

std::vector<std::shared_ptr<IAPBoxDef>> IAPBoxChartData::AvailableSuperBox() {
  std::vector<std::shared_ptr<IAPBoxDef>> open;
  if (IAPBoxChartData* chart = instance())
    for (const auto& box : chart->defList())
      if (const auto calendar = box ? box->calendarDef() : nullptr; calendar && calendar->IsAvailable())
        open.push_back(box);
  // Fewest prizes first, with ties left in chart order: counts 3, 1, 3 become 1, 3, 3.
  std::stable_sort(open.begin(), open.end(), [](const auto& a, const auto& b) {
    return a->prizeDefRefArray.size() < b->prizeDefRefArray.size();
  });
  return open;
}

std::vector<std::shared_ptr<IAPBoxDef>> IAPBoxChartData::UpcomingSuperBox() {
  // Keeps the ticks beside each box so the sort compares stored numbers and does not ask the
  // calendars again.
  std::vector<std::pair<int64_t, std::shared_ptr<IAPBoxDef>>> upcoming;
  if (IAPBoxChartData* chart = instance())
    for (const auto& box : chart->defList()) {
      const auto calendar = box ? box->calendarDef() : nullptr;
      if (!calendar || calendar->IsAvailable()) continue;
      const int64_t ticks = calendar->TimeToRangeStart().Ticks();
      // A closed box is kept only if at least one tick remains until its start.
      if (ticks >= 1) upcoming.emplace_back(ticks, box);
    }
  std::stable_sort(upcoming.begin(), upcoming.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::shared_ptr<IAPBoxDef>> boxes;
  for (auto& entry : upcoming) boxes.push_back(std::move(entry.second));
  return boxes;
}
