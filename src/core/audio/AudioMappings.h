#pragma once
// The game's audio mapping assets: look-up tables from def ids or names to the sound that
// belongs to them (clip path with its mixer and group), read from bundles as data assets. The
// status-effect mapping also holds a base sound. Features play an entry on an emitter:
//   if (const AudioMappingEntry* e = mapping->Find("1204")) emitter->Play(0, e->clipPath, e->mixer, e->group);
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/MemberTable.h"

struct AudioMappingEntry {
  std::string key, clipPath, mixer, group;
};

class AudioMapping : public Engine::DataAsset {
  KVRT_TYPE(AudioMapping, DataAsset, "AudioMapping")

 public:
  // Parallel lists, one entry per key (shorter lists leave the rest empty).
  std::vector<std::string> keys, clipPaths, mixers, groups;
  // The first entry of `key`, or none.
  const AudioMappingEntry* Find(const std::string& key) const;

 private:
  mutable AudioMappingEntry found_;
};

#define KVRT_AUDIO_MAPPING(Self)                           \
  class Self final : public AudioMapping {                 \
    KVRT_TYPE(Self, AudioMapping, #Self)                   \
    KVRT_MEMBERS(Self)                                     \
  };

KVRT_AUDIO_MAPPING(DenMusicMapping)
KVRT_AUDIO_MAPPING(AvatarSelectSoundMapping)
KVRT_AUDIO_MAPPING(AvatarActionSoundMapping)
KVRT_AUDIO_MAPPING(SuitAudioMapping)

class StatusEffectAudioMapping final : public AudioMapping {
  KVRT_TYPE(StatusEffectAudioMapping, AudioMapping, "StatusEffectAudioMapping")
  KVRT_MEMBERS(StatusEffectAudioMapping)

 public:
  std::string baseClipPath, baseMixer, baseGroup;
};

// Keeps the mapping kinds' bundle registration (statics of their source) linked into a program
// that loads them; the audio manager calls it before its first mapping load.
void LinkAudioMappingKinds();
