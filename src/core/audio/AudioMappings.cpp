#include "core/audio/AudioMappings.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

const AudioMappingEntry* AudioMapping::Find(const std::string& key) const {
  auto at = [](const std::vector<std::string>& list, size_t i) { return i < list.size() ? list[i] : std::string(); };
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == key) {
      found_ = {key, at(clipPaths, i), at(mixers, i), at(groups, i)};
      return &found_;
    }
  return nullptr;
}

namespace {
template <class T>
Engine::MemberTableBuilder<T> MappingFields(std::string_view name) {
  using List = std::vector<std::string> T::*;
  Engine::MemberTableBuilder<T> b(name);
  b.Field("keys", List{&T::keys})
      .Field("clipPaths", List{&T::clipPaths})
      .Field("mixers", List{&T::mixers})
      .Field("groups", List{&T::groups});
  return b;
}
}  // namespace

#define KVRT_AUDIO_MAPPING_TABLE(Self) \
  Engine::MemberTable Self::MakeMemberTable() { return MappingFields<Self>(#Self).Build(); } \
  KVRT_BUNDLE_DATA_ASSET(Self);

KVRT_AUDIO_MAPPING_TABLE(DenMusicMapping)
KVRT_AUDIO_MAPPING_TABLE(AvatarSelectSoundMapping)
KVRT_AUDIO_MAPPING_TABLE(AvatarActionSoundMapping)
KVRT_AUDIO_MAPPING_TABLE(SuitAudioMapping)

Engine::MemberTable StatusEffectAudioMapping::MakeMemberTable() {
  auto b = MappingFields<StatusEffectAudioMapping>("StatusEffectAudioMapping");
  b.Field("baseClipPath", &StatusEffectAudioMapping::baseClipPath)
      .Field("baseMixer", &StatusEffectAudioMapping::baseMixer)
      .Field("baseGroup", &StatusEffectAudioMapping::baseGroup);
  return b.Build();
}
KVRT_BUNDLE_DATA_ASSET(StatusEffectAudioMapping);

void LinkAudioMappingKinds() {}
