/*
 * Derives day or night and a blend between them from the minutes since a fixed UTC date, so
 * clients with the same clock and settings agree. Phases of equal length alternate, and the end of
 * each fades towards the next: the blend runs from 0 for day to 1 for night. `MUpdate` publishes
 * changes as messages, while the static getters work the values out when asked. An override
 * replaces the blend, and with it the announced phase.
 */
#include "world/DayNightCycleManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/GlobalChartData.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "net/connection/NetworkManager.h"
#include "util/DateTime.h"
#include "util/core/CoreDateUtils.h"

namespace {
constexpr const char* kDurationDef = "66036";
constexpr const char* kTransitionStartDef = "66037";

// Looked up until found, then kept.
float GlobalFloat(std::shared_ptr<GlobalDef>& cached, const char* id, float fallback) {
  if (!cached) cached = GlobalChartData::GetDefWithDefID(id, false);
  // The component's own default applies until the chart has the def, so the cycle may shift once
  // when the def appears.
  return cached ? cached->floatValue : fallback;
}
}  // namespace

Engine::MemberTable DayNightCycleManager::MakeMemberTable() {
  return Engine::MemberTableBuilder<DayNightCycleManager>("DayNightCycleManager")
      .Field("defaultDayNightDuration", &DayNightCycleManager::defaultDayNightDuration)
      .Field("defaultDayNightTransitionStart", &DayNightCycleManager::defaultDayNightTransitionStart)
      .Field("overrideBlendToggle", &DayNightCycleManager::overrideBlendToggle)
      .Field("overrideBlendAmount", &DayNightCycleManager::overrideBlendAmount)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DayNightCycleManager);

// Copies the settings only. The cached defs and the previous-frame values are left out, so a copy
// looks up and compares for itself.
DayNightCycleManager::DayNightCycleManager(const DayNightCycleManager& other)
    : SingletonManagerBase(other),
      defaultDayNightDuration(other.defaultDayNightDuration),
      defaultDayNightTransitionStart(other.defaultDayNightTransitionStart),
      overrideBlendToggle(other.overrideBlendToggle),
      overrideBlendAmount(other.overrideBlendAmount),
      overrideDayOrNight(other.overrideDayOrNight) {}

float DayNightCycleManager::DayNightDuration() {
  return GlobalFloat(_dayNightDurationDef, kDurationDef, defaultDayNightDuration);
}

float DayNightCycleManager::DayNightTransitionStart() {
  return GlobalFloat(_dayNightTransitionDef, kTransitionStartDef, defaultDayNightTransitionStart);
}

double DayNightCycleManager::GetDayNightTotalMinutes() const {
  static const DateTime epoch(2015, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
  return (CoreDateUtils::Now() - epoch).TotalMinutes();
}

// Even phase numbers are day, odd ones night. With a duration of 60, minute 70 is in phase 1,
// night, and minute 130 in phase 2, day.
DayNightCycle DayNightCycleManager::GetDayNightCycleFromMinutes(double minutes) {
  const double phases = std::floor(minutes / DayNightDuration());
  return std::fmod(phases, 2.0) != 0 ? DayNightCycle::Night : DayNightCycle::Day;
}

// Gives the signed step away from the phase's base value. With duration 60 and start 50, minute 55
// gives 0.5 by day; minute 115 is night and gives -0.5, so `BlendAt` returns 1 - 0.5 = 0.5.
float DayNightCycleManager::CalculateDayNightTransitionAmount(double minutes) {
  const float duration = DayNightDuration();
  const float start = DayNightTransitionStart();
  const float t = static_cast<float>(std::fmod(minutes, static_cast<double>(duration)));
  // A start equal to the duration would divide by zero below; a start at or past the end means no
  // fade, just a switch.
  if (t <= start || start == duration) return 0;
  const float a = std::clamp((t - start) / (duration - start), 0.0f, 1.0f);
  return GetDayNightCycleFromMinutes(minutes) == DayNightCycle::Day ? a : -a;
}

float DayNightCycleManager::BlendAt(double minutes) {
  if (overrideBlendToggle) return overrideBlendAmount;
  const float base = GetDayNightCycleFromMinutes(minutes) == DayNightCycle::Night ? 1.0f : 0.0f;
  return base + CalculateDayNightTransitionAmount(minutes);
}

// Without a manager the answer is 0, full day, which matches `IsDaytime` returning true.
float DayNightCycleManager::GetDayNightBlendAmount() {
  DayNightCycleManager* manager = instance();
  return manager ? manager->BlendAt(manager->GetDayNightTotalMinutes()) : 0;
}

bool DayNightCycleManager::IsDaytime() {
  DayNightCycleManager* manager = instance();
  if (!manager) return true;
  // Under an override the phase comes from the last `MUpdate`, not from the clock.
  if (manager->overrideBlendToggle) return manager->overrideDayOrNight == DayNightCycle::Day;
  manager->dayOrNight = manager->GetDayNightCycleFromMinutes(manager->GetDayNightTotalMinutes());
  return manager->dayOrNight == DayNightCycle::Day;
}

void DayNightCycleManager::MUpdate() {
  SingletonManagerBase::MUpdate();
  // One reading of the clock per frame: the blend, the phase and the minute in it agree.
  const double minutes = GetDayNightTotalMinutes();
  const DayNightCycle clockPhase = GetDayNightCycleFromMinutes(minutes);
  const float blend = BlendAt(minutes);
  // Stored before the message goes out, so a listener that reads the field sees the new blend.
  dayNightBlend = blend;
  if (blend != _prevDayNightBlend || overrideBlendToggle) {
    CoreMessageManager::SendMessage(DayNightCycleUpdateMessage(blend));
    _prevDayNightBlend = blend;
  }
  DayNightCycle phase;
  if (overrideBlendToggle) {
    // Only the exact ends switch the phase. A blend of 0.4 keeps whichever phase was last reached,
    // so sliding between the ends sends no change message.
    if (blend == 0) overrideDayOrNight = DayNightCycle::Day;
    else if (blend == 1) overrideDayOrNight = DayNightCycle::Night;
    phase = overrideDayOrNight;
    if (phase != _overridePrevDayOrNight) CoreMessageManager::SendMessage(DayNightChangedMessage(phase));
  } else {
    phase = clockPhase;
    // Logged once, at the first frame after log-in: the world clock is the server's from then on.
    if (!_phaseLogged && NetworkManager::IsLoggedIn()) {
      Dbg::Log("#DayNight# " + std::string(phase == DayNightCycle::Day ? "Day" : "Night") + " at minute " +
               std::to_string(static_cast<int64_t>(minutes)) + " of the world clock");
      _phaseLogged = true;
    }
    if (phase != _prevDayOrNight) CoreMessageManager::SendMessage(DayNightChangedMessage(phase));
    _prevDayOrNight = phase;
  }
  // Written in both modes, so the first overridden frame is compared with the phase of the frame
  // before it.
  _overridePrevDayOrNight = phase;
  // These two follow the clock even during an override.
  timeInCycle = static_cast<float>(std::fmod(minutes, static_cast<double>(DayNightDuration())));
  dayOrNight = clockPhase;
}
