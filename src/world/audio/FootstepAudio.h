#pragma once
// The local avatar's footsteps: per level, copies of the sound groups of the ground surfaces the
// scene has ("collision_<surface>" colliders); each foot contact picks the sound of the foot type
// on the surface stepped on and plays it on the one emitter at the foot, at most once per
// `MinTimeBetweenSteps`. The emitter's clips change only when the surface does. Shoes whose def
// names custom sounds add a sound of their own player, loaded from the bundles on first need.
#include <functional>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "data/defs/AvatarDef.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class CoreAudioRandom;
class CoreAudioSource;
class FootstepSoundGroup;
class RandomAudioPlayer;
namespace Engine {
class AudioMixerGroup;
}

class FootstepAudio : public ManagedBehaviour {
  KVRT_TYPE(FootstepAudio, ManagedBehaviour, "FootstepAudio")

 public:
  static constexpr const char* kCustomSoundsPath = "Audio/Sources/CustomFootsteps/";
  // Loads a custom footstep player template by bundle path and hands it over (none: not found).
  using CustomSoundsLoader = std::function<Engine::Routine(std::string path, std::function<void(RandomAudioPlayer*)> done)>;
  // The bundle manager unless a caller installs another.
  static CustomSoundsLoader& Loader();

  FootstepAudio() = default;
  FootstepAudio(const FootstepAudio& other) = default;

  Engine::Ref<CoreAudioSource> myCoreAudioSource;
  Engine::Ref<Engine::AudioMixerGroup> defaultMixerGroup;
  std::vector<Engine::Ref<FootstepSoundGroup>> soundGroups;
  float MinTimeBetweenSteps = 0.1f;
  Engine::Ref<RandomAudioPlayer> customAudioPlayer;
  std::string previousCustomDef;
  bool isDownloadingAudio = false;

  void InitializeAudioForScene();
  // The foot type is a FootstepSoundType name (or its number); the surface has no "collision_".
  void PlayFootstepSound(const std::string& footType, const std::string& surfaceType, const Engine::Vector3& position);
  void PlayFootstepSound(FootstepSoundType footType, const std::string& surfaceType, const Engine::Vector3& position);
  std::vector<std::string> GetCollisionNamesInScene() const;
  void Play(const Engine::Vector3& position);
  CoreAudioRandom* MyRandomSound();
  static FootstepSoundType ParseFootType(const std::string& text);

  const std::vector<Engine::Ref<FootstepSoundGroup>>& SoundGroupInstances() const { return _soundGroupInstances; }
  const std::string& LastSurfaceType() const { return _lastSurfaceType; }

 protected:
  void MUpdate() override;

 private:
  void PlayCustomSound(const Engine::Vector3& position);
  static Engine::Routine LoadCustomSounds(Engine::Ref<FootstepAudio> self, std::string defId, std::string customSounds,
                                          Engine::Vector3 position);
  std::vector<Engine::Ref<FootstepSoundGroup>> _soundGroupInstances;
  float _delayTimeCur = 0;
  float _lastStepTime = -1;
  std::string _lastSurfaceType;
  Engine::Ref<CoreAudioRandom> _randomSound;
};
