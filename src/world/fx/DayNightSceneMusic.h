#pragma once
// The level's music by day and night: entering at night the night track replaces the scene music
// after 0.5 s; each phase change starts that phase's track; through each transition the music
// volume follows the fade-out curve of the phase's progress.
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/AnimationCurve.h"
#include "engine/MemberTable.h"
#include "world/DayNightCycleManager.h"

class DayNightSceneMusic : public ManagedBehaviour {
  KVRT_TYPE(DayNightSceneMusic, ManagedBehaviour, "DayNightSceneMusic")
  KVRT_MEMBERS(DayNightSceneMusic)

 public:
  struct MusicPath {
    std::string clipPath, mixerName, mixerGroupName;
  };

  DayNightSceneMusic() = default;
  DayNightSceneMusic(const DayNightSceneMusic& other);
  ~DayNightSceneMusic() override;

  std::string daytimeMixerName, daytimeMixerGroupName, daytimeAudioClipPath;
  std::string nighttimeMixerName, nighttimeMixerGroupName, nighttimeAudioClipPath;
  Engine::AnimationCurve _dayNightFadeOutCurve = Engine::AnimationCurve::Linear(0, 1, 1, 0);

  void SetDayNightMusic(DayNightCycle phase, bool unused);
  MusicPath GetMusicPathForDayNightCycle(DayNightCycle phase) const;

  void MStart() override;
  void MOnDestroy() override;

 private:
  void OnChanged(DayNightChangedMessage& message);
  void OnCycleUpdate(DayNightCycleUpdateMessage& message);
  bool registered_ = false;
};
