#pragma once
// The music warper, least form: a marker on the object of the audio source it would warp; the
// sound is not warped.
#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"

class AudioWarper : public SceneBehaviour {
  KVRT_TYPE(AudioWarper, SceneBehaviour, "AudioWarper")
  KVRT_MEMBERS(AudioWarper)

 public:
  AudioWarper() = default;
  AudioWarper(const AudioWarper& other) = default;
};
