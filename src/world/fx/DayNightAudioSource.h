#pragma once
// A looping ambient source whose volume follows the day/night blend: with x the progress towards
// the end of the current phase (b by day, 1 - b by night), the volume is the fade-out curve at x
// during its own phase (`playDuring`) and the fade-in curve at x during the other.
#include "core/ManagedBehaviour.h"
#include "engine/AnimationCurve.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "world/DayNightCycleManager.h"

class CoreAudioSource;

class DayNightAudioSource : public ManagedBehaviour {
  KVRT_TYPE(DayNightAudioSource, ManagedBehaviour, "DayNightAudioSource")
  KVRT_MEMBERS(DayNightAudioSource)

 public:
  DayNightAudioSource() = default;
  DayNightAudioSource(const DayNightAudioSource& other);
  ~DayNightAudioSource() override;

  Engine::Ref<CoreAudioSource> audioSource;
  DayNightCycle playDuring = DayNightCycle::Day;
  Engine::AnimationCurve _fadeInCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  Engine::AnimationCurve _fadeOutCurve = Engine::AnimationCurve::Linear(0, 1, 1, 0);

  void ApplyBlend(float blend);
  // b by day, 1 - b by night.
  static float PhaseProgress(float blend);

 protected:
  void MStart() override;
  void MOnDestroy() override;

 private:
  static Engine::Routine FirstVolume(Engine::Ref<DayNightAudioSource> self);
  void OnCycleUpdate(DayNightCycleUpdateMessage& message);
  bool registered_ = false;
};
