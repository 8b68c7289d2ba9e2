#pragma once
// Mixers: named groups that sources route to, exposed parameters (decibels, or any float a mixer
// exposes) and snapshots that set several parameters at once. Nothing is mixed: tests and tools
// read the values. A mixer, its groups and its snapshots are assets (a bundle's mixer record
// makes all of them, and they go with it; a reset finds each by kind). A mixer's output group is where it feeds
// another mixer (none for a top mixer).
// Threads: main thread only.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"

namespace Engine {

class AudioMixer;

class AudioMixerGroup final : public Asset {
  KVRT_TYPE(AudioMixerGroup, Object, "Engine.Audio.AudioMixerGroup")

 public:
  using Asset::Asset;
  AudioMixerGroup(const AudioMixerGroup& other) = default;
  ~AudioMixerGroup() override;
  Ref<AudioMixer> audioMixer;
};

class AudioMixerSnapshot final : public Asset {
  KVRT_TYPE(AudioMixerSnapshot, Object, "Engine.Audio.AudioMixerSnapshot")

 public:
  using Asset::Asset;
  AudioMixerSnapshot(const AudioMixerSnapshot& other) = default;
  ~AudioMixerSnapshot() override;
  Ref<AudioMixer> audioMixer;
  // The parameter values the snapshot sets.
  std::map<std::string, float, std::less<>> values;
  // Makes it the mixer's snapshot: its values are set at once, the time is recorded.
  void TransitionTo(float seconds);
};

class AudioMixer final : public Asset {
  KVRT_TYPE(AudioMixer, Object, "Engine.Audio.AudioMixer")

 public:
  using Asset::Asset;
  AudioMixer(const AudioMixer& other) = default;
  ~AudioMixer() override;

  // A mixer owned by the asset store with groups and snapshots of those names, each exposed
  // parameter at its starting value.
  static AudioMixer* Make(std::string name, const std::vector<std::string>& groupNames,
                          const std::map<std::string, float, std::less<>>& parameters = {},
                          const std::map<std::string, std::map<std::string, float, std::less<>>>& snapshots = {});

  Ref<AudioMixerGroup> outputAudioMixerGroup;
  std::vector<Ref<AudioMixerGroup>> groups;
  std::vector<Ref<AudioMixerSnapshot>> snapshots;

  // The live groups whose names contain `subPath` (all for an empty one), in order.
  std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;
  AudioMixerSnapshot* FindSnapshot(std::string_view name) const;

  // Exposed parameters: false (nothing changed or read) for a name the mixer does not expose or
  // a value that is not finite.
  bool SetFloat(std::string_view name, float value);
  bool GetFloat(std::string_view name, float& value) const;
  void ExposeParameter(std::string name, float value) { parameters_[std::move(name)] = value; }

  // The last snapshot transitioned to and its time.
  AudioMixerSnapshot* activeSnapshot() const { return active_.get(); }
  float lastTransitionTime() const { return transitionTime_; }

 private:
  friend class AudioMixerSnapshot;
  std::map<std::string, float, std::less<>> parameters_;
  Ref<AudioMixerSnapshot> active_;
  float transitionTime_ = 0;
};

}  // namespace Engine
