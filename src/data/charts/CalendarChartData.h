#pragma once
// The chart of the table "CalendarChart", and the scene behaviours that switch objects by a
// calendar when they start (one calendar, or groups of them in order), and the one that
// announces a calendar's specific moment on the bus once it passes. A missing calendar counts
// as unavailable after its logged look-up.
#include <functional>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "core/audio/CoreAudioSource.h"
#include "core/messaging/Message.h"
#include "data/ChartDataObject.h"
#include "data/defs/CalendarDef.h"
#include "engine/WidgetKit.h"

class CalendarChartData : public ChartDataObject<CalendarDef, CalendarChartData> {
  KVRT_TYPE(CalendarChartData, ChartDataObject<>, "CalendarChartData")
};

class CalendarChartEnabling : public ManagedBehaviour {
  KVRT_TYPE(CalendarChartEnabling, ManagedBehaviour, "CalendarChartEnabling")

 public:
  enum class Type : int32_t { GAMEOBJECT = 0, BUTTON = 1 };

  std::string calendarID;
  Engine::Ref<Engine::GameObject> gameObjectReference;
  Engine::Ref<Engine::GameObject> groupOffIfAvailable;
  bool destroy = false;
  Type type = Type::GAMEOBJECT;

  void MStart() override;
};

struct CalendarChartEnablingMultipleGroup {
  std::string calendarID;
  std::vector<Engine::Ref<Engine::GameObject>> gameObjectsWhenMatched;
  std::vector<Engine::Ref<Engine::GameObject>> gameObjectsOffWhenMatched;
};

class CalendarChartEnablingMultiple : public ManagedBehaviour {
  KVRT_TYPE(CalendarChartEnablingMultiple, ManagedBehaviour, "CalendarChartEnablingMultiple")

 public:
  bool startDisabled = false;
  std::vector<CalendarChartEnablingMultipleGroup> calendarGroups;

  void MStart() override;
};

// Sent once a calendar's specific moment has passed.
class SpecificDayTimeMessage : public Message {
  KVRT_TYPE(SpecificDayTimeMessage, Message, "SpecificDayTimeMessage")

 public:
  explicit SpecificDayTimeMessage(std::string inCalendarDefId) : calendarDefId(std::move(inCalendarDefId)) {}
  std::string calendarDefId;
};

class CalendarChartSpecificDayTime : public ManagedBehaviour {
  KVRT_TYPE(CalendarChartSpecificDayTime, ManagedBehaviour, "CalendarChartSpecificDayTime")

 public:
  CalendarChartSpecificDayTime() = default;
  CalendarChartSpecificDayTime(const CalendarChartSpecificDayTime& other)
      : ManagedBehaviour(other), calendarDefID(other.calendarDefID) {}

  std::string calendarDefID;

  // The cached def, else a look-up with errors (cached when found).
  std::shared_ptr<CalendarDef> calendarDef();
  // Seconds until the moment; -1 without a def.
  double CurrentSeconds();

  void MStart() override;
  void MUpdate() override;

 private:
  std::shared_ptr<CalendarDef> _calendarDef;
  bool _hasPlayedEvent = false;
  double _lastSeconds = 0;
};

// A countdown on widget labels: the time to the calendar's range end, range start or specific
// moment as days, hours, minutes and seconds, and once at zero an action; `audioTick` plays at
// each change of the seconds. The canvas label joins with the canvas kit.
class CalendarChartSpecificDayTimeTicker : public ManagedBehaviour {
  KVRT_TYPE(CalendarChartSpecificDayTimeTicker, ManagedBehaviour, "CalendarChartSpecificDayTimeTicker")

 public:
  enum class Mode : int32_t { SpecificTime = 0, StartDate = 1, EndDate = 2 };

  CalendarChartSpecificDayTimeTicker() = default;
  CalendarChartSpecificDayTimeTicker(const CalendarChartSpecificDayTimeTicker& other)
      : ManagedBehaviour(other), calendarDefID(other.calendarDefID), mode(other.mode), labelNgui(other.labelNgui),
        daysLabel(other.daysLabel), hoursLabel(other.hoursLabel), minutesLabel(other.minutesLabel),
        secondsLabel(other.secondsLabel), audioTick(other.audioTick) {}

  std::string calendarDefID;
  Mode mode = Mode::SpecificTime;
  Engine::Ref<Engine::UILabel> labelNgui;
  Engine::Ref<Engine::UILabel> daysLabel;
  Engine::Ref<Engine::UILabel> hoursLabel;
  Engine::Ref<Engine::UILabel> minutesLabel;
  Engine::Ref<Engine::UILabel> secondsLabel;
  Engine::Ref<CoreAudioSource> audioTick;

  // The cached def, else a look-up without errors.
  std::shared_ptr<CalendarDef> calendarDef();
  void Setup(std::function<void()> onCountdownZero) { _onCountdownZero = std::move(onCountdownZero); }
  // The seconds component last shown (it changes once per second).
  int32_t currentSeconds() const { return _currentSeconds; }

  void MUpdate() override;
  void MOnDisable() override;

 private:
  std::shared_ptr<CalendarDef> _calendarDef;
  int32_t _currentSeconds = 0;
  std::function<void()> _onCountdownZero;
  bool _actionPlayed = false;
};
