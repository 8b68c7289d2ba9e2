#pragma once
// The world's shared day and night. Every client reads the phase from the server's world clock
// (minutes since 2015-01-01 00:00 UTC): day and night alternate, each `DayNightDuration` minutes
// long (global "66036", default 96), starting with a day at the epoch; from minute
// `DayNightTransitionStart` of a phase (global "66037", default 95.5) the blend moves towards the
// other phase, reaching it as the phase ends. Blend 0 is full day, 1 full night.
//
// Each frame the manager posts a DayNightCycleUpdateMessage when the blend changed (every frame
// while the override is on) and a DayNightChangedMessage when the phase changed; the first frame
// always posts the blend, and the phase too when it starts at night.
#include <cstdint>
#include <memory>

#include "core/SingletonManagerBase.h"
#include "engine/MemberTable.h"
#include "core/messaging/Message.h"

class GlobalDef;

enum class DayNightCycle : int32_t { Day = 0, Night = 1 };

class DayNightCycleUpdateMessage : public Message {
  KVRT_TYPE(DayNightCycleUpdateMessage, Message, "DayNightCycleUpdateMessage")

 public:
  explicit DayNightCycleUpdateMessage(float blend = 0) : DayNightBlend(blend) {}
  float DayNightBlend;
};

class DayNightChangedMessage : public Message {
  KVRT_TYPE(DayNightChangedMessage, Message, "DayNightChangedMessage")

 public:
  explicit DayNightChangedMessage(DayNightCycle phase = DayNightCycle::Day) : DayOrNight(phase) {}
  DayNightCycle DayOrNight;
};

class DayNightCycleManager : public SingletonManagerBase<DayNightCycleManager> {
  KVRT_TYPE(DayNightCycleManager, SingletonManagerBase<DayNightCycleManager>, "DayNightCycleManager")
  KVRT_MEMBERS(DayNightCycleManager)

 public:
  DayNightCycleManager() = default;
  DayNightCycleManager(const DayNightCycleManager& other);

  float defaultDayNightDuration = 96;
  float defaultDayNightTransitionStart = 95.5f;
  DayNightCycle dayOrNight = DayNightCycle::Day;
  float timeInCycle = 0;
  float dayNightBlend = 0;
  bool overrideBlendToggle = false;
  float overrideBlendAmount = 0;
  DayNightCycle overrideDayOrNight = DayNightCycle::Day;

  float DayNightDuration();
  float DayNightTransitionStart();
  // True when it is day; true without a manager.
  static bool IsDaytime();
  static DayNightCycle CurrentCycle() { return IsDaytime() ? DayNightCycle::Day : DayNightCycle::Night; }
  // Minutes from the epoch to the server's world time.
  double GetDayNightTotalMinutes() const;
  DayNightCycle GetDayNightCycleFromMinutes(double minutes);
  // 0 outside a transition; rising to 1 through the end of a day, falling to -1 through the end
  // of a night.
  float CalculateDayNightTransitionAmount(double minutes);
  // The blend of this moment; 0 without a manager.
  static float GetDayNightBlendAmount();

  void MUpdate() override;

 private:
  float BlendAt(double minutes);

  float _prevDayNightBlend = -1;
  DayNightCycle _prevDayOrNight = DayNightCycle::Day;
  DayNightCycle _overridePrevDayOrNight = DayNightCycle::Day;
  bool _phaseLogged = false;  // the phase is logged once, after log-in
  std::shared_ptr<GlobalDef> _dayNightDurationDef, _dayNightTransitionDef;
};
