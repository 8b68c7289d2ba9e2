#pragma once
// The ice cavern's sounds and music. `StartSceneMusic` seeds the random generator with the
// millisecond part of the local time, draws one of `musicTracks` uniformly and plays it as the
// scene's temporary music; without tracks (or without an audio object) it plays nothing.
#include <vector>

#include "core/audio/CoreAudioSource.h"
#include "engine/Object.h"
#include "minigames/framework/MiniGameAudio.h"

namespace MiniGames::IceCavern {

class IceCavernAudio : public MiniGameAudio<IceCavernAudio> {
  KVRT_TYPE(IceCavernAudio, MiniGameAudioBase, "MiniGames.IceCavern.IceCavernAudio")
  KVRT_MEMBERS(IceCavernAudio)

 public:
  IceCavernAudio() = default;
  IceCavernAudio(const IceCavernAudio& other) = default;

  Engine::Ref<CoreAudioSource> SFX_SeedLaunch, SFX_SeedExplode, SFX_CandyGet, SFX_PartGet, SFX_PhantomDie,
      SFX_PhantomAngry, SFX_BigCannon, SFX_BigSeedExplode, SFX_PhantomCannonBreak, SFX_IceFreeze, SFX_IceTap,
      SFX_IceBreak;
  std::vector<Engine::Ref<CoreAudioSource>> musicTracks;

  static void StartSceneMusic();
  // The track the last `StartSceneMusic` played (none before).
  const CoreAudioSource* lastTrack() const { return lastTrack_.get(); }

 private:
  Engine::Ref<CoreAudioSource> lastTrack_;
};

}  // namespace MiniGames::IceCavern
