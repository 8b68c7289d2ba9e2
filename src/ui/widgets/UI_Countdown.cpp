/*
 * Each update subtracts the current time from the stored expiry and writes the rest into the
 * label, so nothing has to count down or be kept in step.
 */
#include "ui/widgets/UI_Countdown.h"

#include "engine/GameObject.h"
#include "engine/WidgetKit.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreDateUtils.h"

void UI_Countdown::Setup(std::optional<DateTime> inTimeSpan, bool showDays) {
  _dateExpiration = inTimeSpan;
  _showDays = showDays;
}

void UI_Countdown::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (!_dateExpiration || !label || !gameObject()->activeInHierarchy()) return;
  const TimeSpan left = *_dateExpiration - CoreDateUtils::Now();
  if (left.Ticks() <= 0) {
    label->text = "00:00:00:00";
    return;
  }
  // With 1 day, 2 hours, 3 minutes and 4 seconds left this gives "01:02:03:04", or "02:03:04"
  // without days.
  const auto d2 = [](int32_t v) { return Invariant::ToString(v, "d2"); };
  std::string text = _showDays ? d2(left.Days()) + ":" : std::string();
  text += d2(left.Hours()) + ":" + d2(left.Minutes()) + ":" + d2(left.Seconds());
  label->text = text;
}
