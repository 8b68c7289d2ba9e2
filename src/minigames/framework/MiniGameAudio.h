#pragma once
// A mini-game's audio object: one music track per level, the splash music and the success and
// failure jingles. The one created last is the live one (`baseInstance`; a second live one logs
// "Multiple Instances of MiniGameAudioBase!"); a destroyed one counts as absent. Every operation
// does nothing without a live object or without the clip or jingle it plays.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"

class CoreAudioClip;
class CoreAudioSource;

class MiniGameAudioBase : public SceneBehaviour {
  KVRT_TYPE(MiniGameAudioBase, SceneBehaviour, "MiniGameAudioBase")

 public:
  MiniGameAudioBase() = default;
  MiniGameAudioBase(const MiniGameAudioBase& other);
  ~MiniGameAudioBase() override;

  std::vector<std::shared_ptr<CoreAudioClip>> _perLevelMusic;
  std::shared_ptr<CoreAudioClip> _splashScreenMusic;
  Engine::Ref<CoreAudioSource> _resultsSucceed, _resultsFail;

  static MiniGameAudioBase* baseInstance() { return _baseInstance.get(); }
  // With n per-level clips (n > 0), the clip of the index modulo n as temporary scene music.
  void PlayLevelMusic(int32_t levelIndex);
  static void PlayMusic(int32_t levelIndex);
  // Restarts the scene music when it is not playing.
  static void PlayMusic();
  static void StopMusic();
  static void StopAllMusic() { StopMusic(); }
  static void PauseMusic();
  static void UnPauseMusic();
  static void PlaySplashMusic();
  static void StopSplashMusic();
  // Stops the scene music, then plays the success jingle.
  static void PlayResultsSucceed();
  // Plays the failure jingle over the music.
  static void PlayResultsFail();

 protected:
  void Awake() override;

 private:
  inline static Engine::Ref<MiniGameAudioBase> _baseInstance;
};

// The typed audio object: T is the game's own audio class.
template <class T>
class MiniGameAudio : public MiniGameAudioBase {
 public:
  MiniGameAudio() = default;
  MiniGameAudio(const MiniGameAudio& other) = default;
  static T* instance() { return dynamic_cast<T*>(baseInstance()); }
};
