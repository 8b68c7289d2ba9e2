#pragma once
// The footstep sounds of one ground surface, one per foot type. A group is a template the
// footstep player copies for each surface of a level; a copy marks, when it wakes, which of its
// sounds can play (every clip has a path and the sound has a mixer group).
#include <memory>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "data/defs/AvatarDef.h"

class CoreAudioClip;
namespace Engine {
class AudioMixerGroup;
}

struct FootstepSound {
  bool canUse = false;
  std::string footstepTypeName;
  std::vector<std::shared_ptr<CoreAudioClip>> myClips;
  Engine::Ref<Engine::AudioMixerGroup> myMixerGroup;
  FootstepSoundType footstepType = FootstepSoundType::None;
};

class FootstepSoundGroup : public SceneBehaviour {
  KVRT_TYPE(FootstepSoundGroup, SceneBehaviour, "FootstepSoundGroup")

 public:
  FootstepSoundGroup() = default;
  FootstepSoundGroup(const FootstepSoundGroup& other) = default;

  std::string CollisionName;
  std::vector<FootstepSound> sounds;

  // The usable sound of the type, else the group's usable default; none for type None.
  const FootstepSound* GetFootstepSound(FootstepSoundType type);
  // The first sound of type None (found once).
  const FootstepSound* DefaultSound();
  void MarkUsableSounds();

 protected:
  void Awake() override { MarkUsableSounds(); }

 private:
  int _defaultSound = -2;  // -2: not looked for yet; -1: none
};
