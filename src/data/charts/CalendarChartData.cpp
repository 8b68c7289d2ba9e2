#include "data/charts/CalendarChartData.h"

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "util/SharedUtils.h"

namespace {

// The calendar of a behaviour's start, logging a missing one against the behaviour's object.
std::shared_ptr<CalendarDef> CalendarForStart(const std::string& id, Engine::GameObject* owner) {
  auto def = CalendarChartData::GetDefWithDefID(id, true);
  if (!def) Dbg::LogError("Failed to find CalendarChartEnabling def " + owner->name(), owner);
  return def;
}

void SetAll(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool active) {
  for (const auto& object : objects) SharedUtils::SetActiveUI(object.get(), active);
}

}  // namespace

void CalendarChartEnabling::MStart() {
  ManagedBehaviour::MStart();
  bool available = false;
  if (BaseDef::isValidDefID(calendarID)) {
    auto def = CalendarForStart(calendarID, gameObject());
    available = def && def->IsAvailable();
  }
  Engine::GameObject* target = gameObjectReference ? gameObjectReference.get() : gameObject();
  // A button target has no widget kit here: its object is left as it is.
  if (type == Type::GAMEOBJECT) SharedUtils::SetActiveUI(target, available);
  if (groupOffIfAvailable) SharedUtils::SetActiveUI(groupOffIfAvailable.get(), !available);
  if (gameObjectReference && destroy && !gameObjectReference->activeSelf())
    Engine::Object::Destroy(gameObjectReference.get());
}

void CalendarChartEnablingMultiple::MStart() {
  ManagedBehaviour::MStart();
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
    _hasPlayedEvent = def->HasPlayedEvent();
    if (_hasPlayedEvent) Engine::Object::Destroy(this);
  }
}

void CalendarChartSpecificDayTime::MUpdate() {
  if (_hasPlayedEvent) return;
  const double seconds = CurrentSeconds();
  if (_lastSeconds > seconds && seconds <= 0) {
    CoreMessageManager::SendMessage(SpecificDayTimeMessage(calendarDefID));
    _hasPlayedEvent = true;
    Engine::Object::Destroy(this);
  }
  _lastSeconds = seconds;
}
