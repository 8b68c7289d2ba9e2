/*
 * Judges which sounds of a surface can play and picks one for a foot type. GetFootstepSound relies
 * on the canUse flags, so MarkUsableSounds has to run first. The pointers handed out lead into
 * `sounds` and hold only while that vector is unchanged.
 */
#include "world/audio/FootstepSoundGroup.h"

#include "core/audio/CoreAudioEvent.h"
#include "engine/AudioMixer.h"

void FootstepSoundGroup::MarkUsableSounds() {
  for (FootstepSound& sound : sounds) {
    if (sound.myClips.empty()) continue;
    bool paths = true;
    for (const auto& clip : sound.myClips) paths = paths && clip && !clip->bundledAssetsAudioClipPath.empty();
    sound.canUse = paths && sound.myMixerGroup;
  }
}

const FootstepSound* FootstepSoundGroup::DefaultSound() {
  if (_defaultSound == -2) {
    // Set before the search, so a group without a default is searched just once. An index, unlike
    // a pointer, also stays right in a copy of the group.
    _defaultSound = -1;
    for (size_t i = 0; i < sounds.size(); ++i)
      if (sounds[i].footstepType == FootstepSoundType::None) {
        _defaultSound = static_cast<int>(i);
        break;
      }
  }
  return _defaultSound >= 0 && static_cast<size_t>(_defaultSound) < sounds.size() ? &sounds[static_cast<size_t>(_defaultSound)] : nullptr;
}

const FootstepSound* FootstepSoundGroup::GetFootstepSound(FootstepSoundType type) {
  if (type == FootstepSoundType::None) return nullptr;
  for (const FootstepSound& sound : sounds) {
    if (sound.footstepType != type) continue;
    if (sound.canUse) return &sound;
    const FootstepSound* fallback = DefaultSound();
    // With no usable default the loop goes on, so a later entry of the same type can still be
    // chosen.
    if (fallback && fallback->canUse) return fallback;
  }
  return nullptr;
}
