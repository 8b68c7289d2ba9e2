/*
 * Builds mixers as assets and keeps their exposed parameter values. Make creates the mixer first
 * and then gives each group and snapshot a reference back to it, which a snapshot later follows to
 * write its values. A transition sends each value through SetFloat, so a name that the mixer does
 * not expose or a value that is not finite is dropped without stopping the others.
 */
#include "engine/AudioMixer.h"

#include <cmath>

namespace Engine {

AudioMixerGroup::~AudioMixerGroup() = default;
AudioMixerSnapshot::~AudioMixerSnapshot() = default;
// The groups and snapshots go with their mixer.
AudioMixer::~AudioMixer() {
  for (auto& g : groups)
    if (AudioMixerGroup* group = g.get()) Asset::Release(group);
  for (auto& s : snapshots)
    if (AudioMixerSnapshot* snapshot = s.get()) Asset::Release(snapshot);
}

void AudioMixerSnapshot::TransitionTo(float seconds) {
  AudioMixer* mixer = audioMixer.get();
  if (!mixer) return;
  for (const auto& [name, value] : values) mixer->SetFloat(name, value);
  mixer->active_ = this;
  // A NaN, infinite, zero or negative time is recorded as 0, while 0.5 stays 0.5.
  mixer->transitionTime_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

AudioMixer* AudioMixer::Make(std::string name, const std::vector<std::string>& groupNames,
                             const std::map<std::string, float, std::less<>>& parameters,
                             const std::map<std::string, std::map<std::string, float, std::less<>>>& snapshotValues) {
  AudioMixer* mixer = Asset::Make<AudioMixer>(std::move(name));
  for (const std::string& g : groupNames) {
    AudioMixerGroup* group = Asset::Make<AudioMixerGroup>(g);
    group->audioMixer = mixer;
    mixer->groups.emplace_back(group);
  }
  // Parameters have to be exposed here, because SetFloat changes existing entries and never adds
  // one.
  for (const auto& [p, value] : parameters) mixer->ExposeParameter(p, value);
  for (const auto& [s, values] : snapshotValues) {
    AudioMixerSnapshot* snapshot = Asset::Make<AudioMixerSnapshot>(s);
    snapshot->audioMixer = mixer;
    snapshot->values = values;
    mixer->snapshots.emplace_back(snapshot);
  }
  return mixer;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
  std::vector<AudioMixerGroup*> found;
  // The match is a plain, case-sensitive substring test, so "us" finds both "Music" and "Bus".
  for (const auto& g : groups)
    if (AudioMixerGroup* group = g.get(); group && group->name().find(subPath) != std::string::npos)
      found.push_back(group);
  return found;
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view snapshotName) const {
  for (const auto& s : snapshots)
    if (AudioMixerSnapshot* snapshot = s.get(); snapshot && snapshot->name() == snapshotName) return snapshot;
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
  const auto it = parameters_.find(parameter);
  if (it == parameters_.end() || !std::isfinite(value)) return false;
  it->second = value;
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
  const auto it = parameters_.find(parameter);
  // On a miss `value` is left alone, so a default the caller put there survives.
  if (it == parameters_.end()) return false;
  value = it->second;
  return true;
}

}  // namespace Engine
