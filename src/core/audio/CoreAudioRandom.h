#pragma once
// A random clip set for the emitter on the same object: at each play it chooses the clip of the
// next play, never one of the last `avoidLast` choices (at most the set's size − 1).
#include <deque>
#include <memory>
#include <vector>

#include "core/ManagedBehaviour.h"

class CoreAudioClip;
class CoreAudioSource;

class CoreAudioRandom : public ManagedBehaviour {
  KVRT_TYPE(CoreAudioRandom, ManagedBehaviour, "CoreAudioRandom")
  KVRT_MANAGED_BY("CoreAudioManager")

 public:
  CoreAudioRandom();
  CoreAudioRandom(const CoreAudioRandom& other);
  ~CoreAudioRandom() override;

  int avoidLast = 1;
  std::shared_ptr<std::vector<std::shared_ptr<CoreAudioClip>>> _sounds;
  int _clampedAvoidLast = 0;
  std::unique_ptr<std::deque<int>> _clipsToAvoid;  // made for each clip set
  Engine::Ref<CoreAudioSource> _audioSource;

  void Initialize();
  void ChooseRandomClip(CoreAudioSource* emitter);
  void CleanupSounds();
  void Reset(std::vector<std::shared_ptr<CoreAudioClip>> clips);
  // Takes the template's list itself (not a copy) and its `avoidLast`, then initialises.
  void CopyFromTemplate(CoreAudioRandom* audioTemplate);
  void ClearSoundsToChooseFrom() {}

 protected:
  void MOnEnable() override;

 private:
  bool registered_ = false;
};
