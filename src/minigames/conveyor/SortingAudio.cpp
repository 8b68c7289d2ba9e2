/*
 * Maps game events to the audio sources held by the live SortingAudio object. Most static
 * operations go through Play, which finds the object and picks one of its sources by member
 * pointer. The conveyor loop is the one source with a longer life: it is started with a delay,
 * paused, resumed and stopped by its own operations. The music operations only check that the
 * object exists and then act on CoreSceneMusic.
 */
#include "minigames/conveyor/SortingAudio.h"

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/audio/CoreSceneMusic.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

namespace MiniGames::Sorting {

Engine::MemberTable SortingAudio::MakeMemberTable() {
  using A = SortingAudio;
  return Engine::MemberTableBuilder<A>("MiniGames.Sorting.SortingAudio")
      .Field("itemSpawned", &A::itemSpawned)
      .Field("itemMatch", &A::itemMatch)
      .Field("itemMiss", &A::itemMiss)
      .Field("itemIncinerated", &A::itemIncinerated)
      .Field("itemPickedUpA", &A::itemPickedUpA)
      .Field("itemPickedUpB", &A::itemPickedUpB)
      .Field("itemPickedUpC", &A::itemPickedUpC)
      .Field("badItemPickedUpA", &A::badItemPickedUpA)
      .Field("badItemPickedUpB", &A::badItemPickedUpB)
      .Field("badItemPickedUpC", &A::badItemPickedUpC)
      .Field("waveComplete", &A::waveComplete)
      .Field("waveCompleteStinger", &A::waveCompleteStinger)
      .Field("gameOver", &A::gameOver)
      .Field("gameOverStinger", &A::gameOverStinger)
      .Field("uiHeartLoss", &A::uiHeartLoss)
      .Field("uiHeartsRestored", &A::uiHeartsRestored)
      .Field("uiMissScrimFlash", &A::uiMissScrimFlash)
      .Field("itemCollisionA", &A::itemCollisionA)
      .Field("itemCollisionB", &A::itemCollisionB)
      .Field("itemCollisionC", &A::itemCollisionC)
      .Field("badItemCollisionA", &A::badItemCollisionA)
      .Field("badItemCollisionB", &A::badItemCollisionB)
      .Field("badItemCollisionC", &A::badItemCollisionC)
      .Field("conveyorStart", &A::conveyorStart)
      .Field("conveyorLoop", &A::conveyorLoop)
      .Field("conveyorEnd", &A::conveyorEnd)
      .Field("howToPlayPopup", &A::howToPlayPopup)
      .Field("heartBroken", &A::heartBroken)
      .Build();
}
KVRT_BUNDLE_COMPONENT(SortingAudio);

// Taking a pointer to member lets the static wrappers name a source without holding an instance.
// The instance is looked up and null-checked here, once for all of them.
void SortingAudio::Play(Engine::Ref<CoreAudioSource> SortingAudio::*source, float delay) {
  if (SortingAudio* audio = instance()) CoreAudioManager::PlaySound((audio->*source).get(), delay);
}

void SortingAudio::PlayItemPickedUp(SortingItemType type) {
  // Each good and bad kind has its own source, while the plain Bad kind is silent. There is no
  // default case, so a new item type needs its own line here and in PlayItemCollide or it makes no
  // sound.
  switch (type) {
    case SortingItemType::A: return Play(&SortingAudio::itemPickedUpA);
    case SortingItemType::B: return Play(&SortingAudio::itemPickedUpB);
    case SortingItemType::C: return Play(&SortingAudio::itemPickedUpC);
    case SortingItemType::BadA: return Play(&SortingAudio::badItemPickedUpA);
    case SortingItemType::BadB: return Play(&SortingAudio::badItemPickedUpB);
    case SortingItemType::BadC: return Play(&SortingAudio::badItemPickedUpC);
    case SortingItemType::Bad: return;
  }
}

void SortingAudio::PlayItemCollide(SortingItemType type) {
  switch (type) {
    case SortingItemType::A: return Play(&SortingAudio::itemCollisionA);
    case SortingItemType::B: return Play(&SortingAudio::itemCollisionB);
    case SortingItemType::C: return Play(&SortingAudio::itemCollisionC);
    case SortingItemType::BadA: return Play(&SortingAudio::badItemCollisionA);
    case SortingItemType::BadB: return Play(&SortingAudio::badItemCollisionB);
    case SortingItemType::BadC: return Play(&SortingAudio::badItemCollisionC);
    case SortingItemType::Bad: return;
  }
}

void SortingAudio::PlayStartConveyors() {
  Play(&SortingAudio::conveyorStart);
  // Both sounds are requested at once, and the delay lets the start sound lead before the loop
  // joins in.
  Play(&SortingAudio::conveyorLoop, 0.5f);
}

void SortingAudio::PauseConveyors() {
  // Only the loop is paused; the start and end sounds are left to play out.
  if (SortingAudio* audio = instance()) CoreAudioManager::PauseSound(audio->conveyorLoop.get());
}

void SortingAudio::ResumeConveyors() {
  if (SortingAudio* audio = instance()) CoreAudioManager::UnPauseSound(audio->conveyorLoop.get());
}

void SortingAudio::PlayStopConveyors() {
  SortingAudio* audio = instance();
  if (!audio) return;
  // The loop is stopped before the end sound is requested, so the two are not left running
  // together.
  CoreAudioManager::StopSound(audio->conveyorLoop.get());
  CoreAudioManager::PlaySound(audio->conveyorEnd.get());
}

void SortingAudio::PlayMainMusic() {
  // The instance serves only as a gate here, since the music is not one of this object's sources.
  if (instance()) CoreSceneMusic::Restart();
}

void SortingAudio::StopMainMusic() {
  if (instance()) CoreSceneMusic::Stop();
}

// Uses its own loop source and not instance(), so the sound stops even if the live audio object is
// already gone or is another one.
void SortingAudio::OnDisable() { CoreAudioManager::StopSound(conveyorLoop.get()); }

}  // namespace MiniGames::Sorting
