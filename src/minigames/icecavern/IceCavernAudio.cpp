/*
 * Binds the cavern's sounds to their data names and starts its music. `StartSceneMusic` is static,
 * so it works on the shared audio object and leaves its choice there for `lastTrack`.
 */
#include "minigames/icecavern/IceCavernAudio.h"

#include "core/audio/CoreAudioSource.h"
#include "core/audio/CoreSceneMusic.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "util/DateTime.h"

namespace MiniGames::IceCavern {

Engine::MemberTable IceCavernAudio::MakeMemberTable() {
  using A = IceCavernAudio;
  return Engine::MemberTableBuilder<A>("MiniGames.IceCavern.IceCavernAudio")
      .Field("SFX_SeedLaunch", &A::SFX_SeedLaunch)
      .Field("SFX_SeedExplode", &A::SFX_SeedExplode)
      .Field("SFX_CandyGet", &A::SFX_CandyGet)
      .Field("SFX_PartGet", &A::SFX_PartGet)
      .Field("SFX_PhantomDie", &A::SFX_PhantomDie)
      .Field("SFX_PhantomAngry", &A::SFX_PhantomAngry)
      .Field("SFX_BigCannon", &A::SFX_BigCannon)
      .Field("SFX_BigSeedExplode", &A::SFX_BigSeedExplode)
      .Field("SFX_PhantomCannonBreak", &A::SFX_PhantomCannonBreak)
      .Field("SFX_IceFreeze", &A::SFX_IceFreeze)
      .Field("SFX_IceTap", &A::SFX_IceTap)
      .Field("SFX_IceBreak", &A::SFX_IceBreak)
      .Field("musicTracks", &A::musicTracks)
      .Build();
}

void IceCavernAudio::StartSceneMusic() {
  IceCavernAudio* audio = instance();
  // An empty list has to stop here: the draw below needs at least one track to index.
  if (!audio || audio->musicTracks.empty()) return;
  Engine::Random::InitState(static_cast<uint32_t>(DateTime::Now().Millisecond()));
  // The size is the exclusive upper bound: with 3 tracks the index is 0, 1 or 2.
  const int index = Engine::Random::Range(0, static_cast<int>(audio->musicTracks.size()));
  audio->lastTrack_ = audio->musicTracks[static_cast<size_t>(index)];
  // A chosen entry may be an empty reference; then `lastTrack` gives null and nothing is played.
  if (CoreAudioSource* track = audio->lastTrack_.get()) CoreSceneMusic::PlayTemporaryMusic(track);
}

}  // namespace MiniGames::IceCavern
