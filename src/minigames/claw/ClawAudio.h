#pragma once
// The claw machine's sounds: one play operation per source, each playing only while the live
// game audio object is a ClawAudio. `servo`, `lower` and `retract` loop; StopLoopingClawSounds
// stops all three.
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "minigames/framework/MiniGameAudio.h"

class CoreAudioSource;

namespace MiniGames::ClawMachine {

class ClawAudio : public MiniGameAudio<ClawAudio> {
  KVRT_TYPE(ClawAudio, MiniGameAudioBase, "MiniGames.ClawMachine.ClawAudio")
  KVRT_MEMBERS(ClawAudio)

 public:
  ClawAudio() = default;
  ClawAudio(const ClawAudio& other) = default;

  Engine::Ref<CoreAudioSource> payToPlay, popupGo, prize, itemPickup, popupWinner, popupGoodTry, dropButton,
      insertCoin, close, open, servo, lower, retract;

  static void PlayPayToPlay() { Play(&ClawAudio::payToPlay); }
  static void PlayPopupGo() { Play(&ClawAudio::popupGo); }
  static void PlayPrize() { Play(&ClawAudio::prize); }
  static void PlayItemPickup() { Play(&ClawAudio::itemPickup); }
  static void PlayPopupWinner() { Play(&ClawAudio::popupWinner); }
  static void PlayPopupGoodTry() { Play(&ClawAudio::popupGoodTry); }
  static void PlayDropButton() { Play(&ClawAudio::dropButton); }
  static void PlayInsertCoin() { Play(&ClawAudio::insertCoin); }
  static void PlayClose() { Play(&ClawAudio::close); }
  static void PlayOpen() { Play(&ClawAudio::open); }
  static void PlayServo() { Play(&ClawAudio::servo); }
  static void PlayLower() { Play(&ClawAudio::lower); }
  static void PlayRetract() { Play(&ClawAudio::retract); }
  static void StopLoopingClawSounds();

 private:
  static void Play(Engine::Ref<CoreAudioSource> ClawAudio::*source);
};

}  // namespace MiniGames::ClawMachine
