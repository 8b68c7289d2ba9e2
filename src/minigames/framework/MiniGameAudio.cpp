/*
 * Plays a mini-game's music and jingles through one shared audio object. Awake puts the object in
 * a static reference, and the static calls look it up each time, so they can be made before it
 * exists or after it is gone. Tracks go through the scene music player, while the jingles have
 * their own sources.
 */
#include "minigames/framework/MiniGameAudio.h"

#include "core/audio/CoreAudioEvent.h"
#include "core/audio/CoreAudioSource.h"
#include "core/audio/CoreSceneMusic.h"
#include "core/logging/Dbg.h"

// Copies the clips and sources only; a copy becomes the live object through its own Awake.
MiniGameAudioBase::MiniGameAudioBase(const MiniGameAudioBase& other)
    : SceneBehaviour(other),
      _perLevelMusic(other._perLevelMusic),
      _splashScreenMusic(other._splashScreenMusic),
      _resultsSucceed(other._resultsSucceed),
      _resultsFail(other._resultsFail) {}

MiniGameAudioBase::~MiniGameAudioBase() = default;

void MiniGameAudioBase::Awake() {
  SceneBehaviour::Awake();
  if (_baseInstance) Dbg::LogError("Multiple Instances of MiniGameAudioBase!");
  _baseInstance = this;
}

void MiniGameAudioBase::PlayLevelMusic(int32_t levelIndex) {
  const auto count = static_cast<int32_t>(_perLevelMusic.size());
  if (count == 0 || levelIndex < 0) return;
  // With 3 clips, level 7 plays clip 1; a negative level has already returned.
  if (levelIndex >= count) levelIndex %= count;
  if (const auto& clip = _perLevelMusic[static_cast<size_t>(levelIndex)])
    CoreSceneMusic::PlayTemporaryMusic(clip->bundledAssetsAudioClipPath, "", "");
}

void MiniGameAudioBase::PlayMusic(int32_t levelIndex) {
  if (MiniGameAudioBase* audio = baseInstance()) audio->PlayLevelMusic(levelIndex);
}

void MiniGameAudioBase::PlayMusic() {
  if (!CoreSceneMusic::IsPlaying()) CoreSceneMusic::Restart();
}

void MiniGameAudioBase::StopMusic() { CoreSceneMusic::Stop(); }
void MiniGameAudioBase::PauseMusic() { CoreSceneMusic::Pause(); }
void MiniGameAudioBase::UnPauseMusic() { CoreSceneMusic::Resume(); }

void MiniGameAudioBase::PlaySplashMusic() {
  MiniGameAudioBase* audio = baseInstance();
  if (audio && audio->_splashScreenMusic)
    CoreSceneMusic::PlayTemporaryMusic(audio->_splashScreenMusic->bundledAssetsAudioClipPath, "", "");
}

void MiniGameAudioBase::StopSplashMusic() {
  MiniGameAudioBase* audio = baseInstance();
  // Without a splash clip the current scene music is left running.
  if (audio && audio->_splashScreenMusic) CoreSceneMusic::Stop();
}

void MiniGameAudioBase::PlayResultsSucceed() {
  MiniGameAudioBase* audio = baseInstance();
  // Both checks come before the stop, so a missing jingle does not silence the music.
  if (!audio || !audio->_resultsSucceed) return;
  CoreSceneMusic::Stop();
  audio->_resultsSucceed->Play();
}

void MiniGameAudioBase::PlayResultsFail() {
  MiniGameAudioBase* audio = baseInstance();
  if (audio && audio->_resultsFail) audio->_resultsFail->Play();
}
