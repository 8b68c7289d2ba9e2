/*
 * Switches scene objects by calendar availability at start, and watches a calendar's moments
 * afterwards. The two enabling behaviours do their work once in MStart, through CalendarForStart
 * and SetActiveUI. The two timed ones poll in MUpdate and keep their def once it is found: one
 * sends a bus message and then removes itself, the other writes a countdown to labels and calls
 * the action given to Setup.
 */
#include "data/charts/CalendarChartData.h"

#include "core/audio/CoreAudioManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"

namespace {

// The calendar of a behaviour's start, logging a missing one against the behaviour's object.
std::shared_ptr<CalendarDef> CalendarForStart(const std::string& id, Engine::GameObject* owner) {
  auto def = CalendarChartData::GetDefWithDefID(id, true);
  if (!def) Dbg::LogError("Failed to find CalendarChartEnabling def " + owner->name(), owner);
  return def;
}

// Order matters to callers: an object listed in several groups ends in the state set last.
void SetAll(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool active) {
  for (const auto& object : objects) SharedUtils::SetActiveUI(object.get(), active);
}

}  // namespace

void CalendarChartEnabling::MStart() {
  ManagedBehaviour::MStart();
  bool available = false;
  // An id that is not valid skips the look-up, so nothing is logged and the target counts as
  // unavailable.
  if (BaseDef::isValidDefID(calendarID)) {
    auto def = CalendarForStart(calendarID, gameObject());
    available = def && def->IsAvailable();
  }
  Engine::GameObject* target = gameObjectReference ? gameObjectReference.get() : gameObject();
  // A button target has no widget kit here: its object is left as it is.
  if (type == Type::GAMEOBJECT) SharedUtils::SetActiveUI(target, available);
  if (groupOffIfAvailable) SharedUtils::SetActiveUI(groupOffIfAvailable.get(), !available);
  // Comes after the switching above, because it reads the resulting active state. Only a
  // referenced object is destroyed, not the behaviour's own.
  if (gameObjectReference && destroy && !gameObjectReference->activeSelf())
    Engine::Object::Destroy(gameObjectReference.get());
}

void CalendarChartEnablingMultiple::MStart() {
  ManagedBehaviour::MStart();
  // This pass covers all groups before any is matched; merged into the loop below, a later group
  // would switch off what an earlier match had just switched on.
  if (startDisabled)
    for (const auto& group : calendarGroups) SetAll(group.gameObjectsWhenMatched, false);
  for (const auto& group : calendarGroups) {
    auto def = CalendarForStart(group.calendarID, gameObject());
    if (!def || !def->IsAvailable()) continue;
    SetAll(group.gameObjectsWhenMatched, true);
    SetAll(group.gameObjectsOffWhenMatched, false);
  }
}

std::shared_ptr<CalendarDef> CalendarChartSpecificDayTime::calendarDef() {
  if (!_calendarDef) _calendarDef = CalendarChartData::GetDefWithDefID(calendarDefID, true);
  return _calendarDef;
}

double CalendarChartSpecificDayTime::CurrentSeconds() {
  auto def = calendarDef();
  return def ? def->TotalSecondsUntilSpecificDayTime() : -1;
}

void CalendarChartSpecificDayTime::MStart() {
  ManagedBehaviour::MStart();
  if (auto def = calendarDef()) {
    // A moment already played removes the behaviour before it can announce again; the flag also
    // stops MUpdate should it still be called.
    _hasPlayedEvent = def->HasPlayedEvent();
    if (_hasPlayedEvent) Engine::Object::Destroy(this);
  }
}

void CalendarChartSpecificDayTime::MUpdate() {
  if (_hasPlayedEvent) return;
  const double seconds = CurrentSeconds();
  // Fires on the update where the countdown falls to zero or below: after 0.4, a value of -0.1
  // sends the message, while 0.2 is only stored for the next comparison.
  if (_lastSeconds > seconds && seconds <= 0) {
    CoreMessageManager::SendMessage(SpecificDayTimeMessage(calendarDefID));
    _hasPlayedEvent = true;
    Engine::Object::Destroy(this);
  }
  _lastSeconds = seconds;
}

void CalendarChartSpecificDayTimeTicker::MOnDisable() {
  ManagedBehaviour::MOnDisable();
  CoreAudioManager::StopSound(audioTick.get());
}

std::shared_ptr<CalendarDef> CalendarChartSpecificDayTimeTicker::calendarDef() {
  // MUpdate asks again on each call until a def is found, so errors are turned off to keep the log
  // from filling.
  if (!_calendarDef) _calendarDef = CalendarChartData::GetDefWithDefID(calendarDefID, false);
  return _calendarDef;
}

namespace {

// Pads but does not cut: 7 becomes "07", 123 stays "123".
std::string TwoDigits(int32_t value) {
  std::string text = Invariant::ToString(static_cast<int64_t>(value));
  return text.size() < 2 ? std::string(2 - text.size(), '0') + text : text;
}

void Show(const Engine::Ref<Engine::UILabel>& label, const std::string& text) {
  if (Engine::UILabel* l = label.get()) l->text = text;
}

}  // namespace

void CalendarChartSpecificDayTimeTicker::MUpdate() {
  const std::shared_ptr<CalendarDef> def = calendarDef();
  if (!def || !gameObject() || !gameObject()->activeInHierarchy()) return;
  const TimeSpan span = mode == Mode::EndDate     ? def->TimeToRangeEnd()
                        : mode == Mode::StartDate ? def->TimeToRangeStart()
                                                  : def->SpanUntilSpecificDayTime();
  if (span.Ticks() < 1) {
    Show(labelNgui, "00:00:00:00");
  } else {
    // A span of 1 day, 2 hours, 3 minutes and 4 seconds gives "01:02:03:04" on the joined label.
    const std::string days = TwoDigits(span.Days()), hours = TwoDigits(span.Hours()),
                      minutes = TwoDigits(span.Minutes()), seconds = TwoDigits(span.Seconds());
    Show(daysLabel, days);
    Show(hoursLabel, hours);
    Show(minutesLabel, minutes);
    Show(secondsLabel, seconds);
    Show(labelNgui, days + ":" + hours + ":" + minutes + ":" + seconds);
    // Must compare before the next line stores the new seconds, or no change would be seen and no
    // tick played.
    if (audioTick && span.Seconds() != _currentSeconds) CoreAudioManager::PlaySound(audioTick.get());
    _currentSeconds = span.Seconds();
  }
  // The flag is set before the call, so an action that leads back here does not run twice. An
  // action handed over after zero still runs, on the next update.
  if (span.Ticks() <= 0 && !_actionPlayed && _onCountdownZero) {
    _actionPlayed = true;
    _onCountdownZero();
  }
}
