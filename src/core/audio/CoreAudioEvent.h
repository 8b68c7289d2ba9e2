#pragma once
// Records of scene data around the emitters: an audio event (clips to play on the shared default
// source and mixer snapshots to switch to, in one call), a clip named by bundle path, and a mixer
// parameter driven by a 0..1 value.
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Object.h"

namespace Engine {
class AudioClip;
class AudioMixerGroup;
class AudioMixerSnapshot;
class GameObject;
}  // namespace Engine

struct PlaySoundAction {
  std::string audioClipBundledAssetPath;
  std::string audioMixerName;
  std::string outputAudioMixerGroupName;
};

struct MixerSnapshotAction {
  Engine::Ref<Engine::AudioMixerSnapshot> snapshot;  // only its mixer's name is used
  float transitionTime = 0.5f;
  std::string snapshotName;
};

class CoreAudioEvent {
 public:
  // Entries left empty are skipped.
  std::vector<std::shared_ptr<PlaySoundAction>> soundsToPlay;
  std::vector<std::shared_ptr<MixerSnapshotAction>> mixerSnapshots;

  void Execute(Engine::GameObject* parent) const;
};

// Held by shared pointer (a random set's list): a load that ends after the record went writes
// nothing.
class CoreAudioClip : public std::enable_shared_from_this<CoreAudioClip> {
 public:
  Engine::Ref<Engine::AudioClip> audioClip;
  std::string bundledAssetsAudioClipPath;
  // Starts loading the clip (nothing when loaded already or without a path).
  void LoadData(Engine::GameObject* parent);
};

class DrivenAudioParameter {
 public:
  Engine::Ref<Engine::AudioMixerGroup> targetMixerGroup;
  std::string audioPropertyThatWillBeDriven = "pitch";
  float minForAudioProperty = 0;
  float maxForAudioProperty = 1;
  Engine::AnimationCurve adjustmentCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  void UpdateValue(float t);
};
