/*
 * Puts the claw machine's sound sources in a member table and passes the static play and stop
 * calls through the current instance to `CoreAudioManager`.
 */
#include "minigames/claw/ClawAudio.h"

#include "core/audio/CoreAudioManager.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

namespace MiniGames::ClawMachine {

Engine::MemberTable ClawAudio::MakeMemberTable() {
  using A = ClawAudio;
  // A source left out here still compiles and works with `Play`, but is missing from the table.
  return Engine::MemberTableBuilder<A>("ClawAudio")
      .Field("payToPlay", &A::payToPlay)
      .Field("popupGo", &A::popupGo)
      .Field("prize", &A::prize)
      .Field("itemPickup", &A::itemPickup)
      .Field("popupWinner", &A::popupWinner)
      .Field("popupGoodTry", &A::popupGoodTry)
      .Field("dropButton", &A::dropButton)
      .Field("insertCoin", &A::insertCoin)
      .Field("close", &A::close)
      .Field("open", &A::open)
      .Field("servo", &A::servo)
      .Field("lower", &A::lower)
      .Field("retract", &A::retract)
      .Build();
}
KVRT_BUNDLE_COMPONENT(ClawAudio);

// Taking a member pointer lets the static wrappers name a source without an instance: `PlayServo`
// passes `&ClawAudio::servo`, which is resolved against whatever instance exists at call time.
void ClawAudio::Play(Engine::Ref<CoreAudioSource> ClawAudio::*source) {
  if (ClawAudio* audio = instance()) CoreAudioManager::PlaySound((audio->*source).get());
}

// Does nothing without an instance. No playing state is checked, so a new looping source must be
// added here by hand.
void ClawAudio::StopLoopingClawSounds() {
  ClawAudio* audio = instance();
  if (!audio) return;
  CoreAudioManager::StopSound(audio->lower.get());
  CoreAudioManager::StopSound(audio->servo.get());
  CoreAudioManager::StopSound(audio->retract.get());
}

}  // namespace MiniGames::ClawMachine
