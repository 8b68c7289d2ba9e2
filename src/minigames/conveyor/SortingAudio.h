#pragma once
// The conveyor-sorting game's sounds: each operation plays its source while the live game audio
// object is a SortingAudio and does nothing otherwise. The belt loop starts 0.5 s after the belt
// start sound, pauses and resumes with the game and stops with the belts or when the audio object
// is disabled.
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "minigames/conveyor/SortingItemType.h"
#include "minigames/framework/MiniGameAudio.h"

class CoreAudioSource;

namespace MiniGames::Sorting {

class SortingAudio : public MiniGameAudio<SortingAudio> {
  KVRT_TYPE(SortingAudio, MiniGameAudioBase, "MiniGames.Sorting.SortingAudio")
  KVRT_MEMBERS(SortingAudio)

 public:
  SortingAudio() = default;
  SortingAudio(const SortingAudio& other) = default;

  Engine::Ref<CoreAudioSource> itemSpawned, itemMatch, itemMiss, itemIncinerated, itemPickedUpA, itemPickedUpB,
      itemPickedUpC, badItemPickedUpA, badItemPickedUpB, badItemPickedUpC, waveComplete, waveCompleteStinger, gameOver,
      gameOverStinger, uiHeartLoss, uiHeartsRestored, uiMissScrimFlash, itemCollisionA, itemCollisionB, itemCollisionC,
      badItemCollisionA, badItemCollisionB, badItemCollisionC, conveyorStart, conveyorLoop, conveyorEnd, howToPlayPopup,
      heartBroken;

  static void PlayItemSpawned() { Play(&SortingAudio::itemSpawned); }
  static void PlayItemMatch() { Play(&SortingAudio::itemMatch); }
  static void PlayItemMiss() { Play(&SortingAudio::itemMiss); }
  static void PlayItemIncinerated() { Play(&SortingAudio::itemIncinerated); }
  static void PlayUIHeartLost() { Play(&SortingAudio::uiHeartLoss); }
  static void PlayHeartBroken() { Play(&SortingAudio::heartBroken); }
  static void PlayUIHeartsRestored() { Play(&SortingAudio::uiHeartsRestored); }
  static void PlayMissScrimFlash() { Play(&SortingAudio::uiMissScrimFlash); }
  static void PlayItemPickedUp(SortingItemType type);
  static void PlayItemCollide(SortingItemType type);
  static void PlayStartConveyors();
  static void PauseConveyors();
  static void ResumeConveyors();
  static void PlayStopConveyors();
  static void PlayGameOver() { Play(&SortingAudio::gameOver); }
  static void PlayGameOverStinger() { Play(&SortingAudio::gameOverStinger); }
  static void PlayWaveComplete() { Play(&SortingAudio::waveComplete); }
  static void PlayWaveCompleteStinger() { Play(&SortingAudio::waveCompleteStinger); }
  static void PlayHowToPlayPopup() { Play(&SortingAudio::howToPlayPopup); }
  static void PlayMainMusic();
  static void StopMainMusic();

 protected:
  void OnDisable() override;

 private:
  static void Play(Engine::Ref<CoreAudioSource> SortingAudio::*source, float delay = 0);
};

}  // namespace MiniGames::Sorting
