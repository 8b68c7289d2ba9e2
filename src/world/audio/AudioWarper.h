#pragma once
// Slowly wandering pitch of an ambient sound: after a wait drawn from `delayBetweenWarps` the
// pitch glides to a target drawn from `pitch` over a duration drawn from `warpDuration` (clamped
// to 0..1 on the way, exact at the end), for as long as the object lives.
#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Routine.h"
#include "util/misc/RandomRangeSampler.h"

namespace Engine {
class AudioSource;
}

class AudioWarper : public SceneBehaviour {
  KVRT_TYPE(AudioWarper, SceneBehaviour, "AudioWarper")
  KVRT_MEMBERS(AudioWarper)

 public:
  AudioWarper() = default;
  AudioWarper(const AudioWarper& other) = default;

  Engine::Ref<Engine::AudioSource> _source;
  RandomRangeSampler pitch{0.2f, 0.6f};
  RandomRangeSampler delayBetweenWarps{5, 6};
  RandomRangeSampler warpDuration{0.3f, 1.5f};

 protected:
  void Start() override;

 private:
  static Engine::Routine Warp(Engine::Ref<AudioWarper> self);
};
