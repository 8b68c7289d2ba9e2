#pragma once
// A start–loop–end sound driven by the local avatar's distance: entering `range` plays the start
// clip and then loops, leaving it plays the end clip.
#include <cstdint>

#include "core/ManagedBehaviour.h"

class CoreAudioSource;

class CoreAudioSequence : public ManagedBehaviour {
  KVRT_TYPE(CoreAudioSequence, ManagedBehaviour, "CoreAudioSequence")
  KVRT_MANAGED_BY("CoreAudioManager")

 public:
  enum class EState : int32_t { None = 0, Start = 1, Loop = 2, End = 3 };

  CoreAudioSequence() = default;
  CoreAudioSequence(const CoreAudioSequence& other) = default;

  Engine::Ref<CoreAudioSource> _start, _loop, _end;
  float range = 50;
  bool _inRange = false;
  EState _currentState = EState::None;

  void SetState(EState state) { _currentState = state; }

 protected:
  void MOnEnable() override;
  void MOnDisable() override;
  void MUpdate() override;
};
