#pragma once
// The sounds of a camera effect template: the start list plays when the effect is shown, the stop
// list when it is removed with fade, each entry after its delay; `stopAudioLength` is how long the
// removal fades (at least 1 s).
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class CoreAudioSource;

struct PlayerCameraFxAudioInfo {
  KVRT_MEMBERS(PlayerCameraFxAudioInfo)

 public:
  Engine::Ref<CoreAudioSource> clip;
  float delay = 0;
};

class PlayerCameraFx_Audio : public SceneBehaviour {
  KVRT_TYPE(PlayerCameraFx_Audio, SceneBehaviour, "PlayerCameraFx_Audio")
  KVRT_MEMBERS(PlayerCameraFx_Audio)

 public:
  PlayerCameraFx_Audio() { SetFrameEvents(0); }
  PlayerCameraFx_Audio(const PlayerCameraFx_Audio&) = default;

  std::vector<PlayerCameraFxAudioInfo> startSfxList;
  std::vector<PlayerCameraFxAudioInfo> stopSfxList;
  float stopAudioLength = 1;

  void PlayStartSfx() { Play(startSfxList); }
  void PlayStopSfx() { Play(stopSfxList); }

 private:
  static void Play(const std::vector<PlayerCameraFxAudioInfo>& list);
};
