#pragma once
// The sounds of a worn accessory set (a suit): a start sound, and while the avatar moves either
// a loop or, for a suit that mutes the music, its loop as temporary music; a stop sound when it
// stops. The player's three slots hold its own copies of the suit's sounds as its children.
#include <string>

#include "core/ManagedBehaviour.h"

class CoreAudioSource;

class SuitAudioPlayer : public ManagedBehaviour {
  KVRT_TYPE(SuitAudioPlayer, ManagedBehaviour, "SuitAudioPlayer")

 public:
  enum class Slot { Start, Loop, Stop };

  SuitAudioPlayer() = default;
  SuitAudioPlayer(const SuitAudioPlayer& other) = default;

  Engine::Ref<CoreAudioSource> _startAudioSource, _loopAudioSource, _stopAudioSource;

  static SuitAudioPlayer* instance() { return _instance.get(); }
  // False without a player, audio manager, loaded suit mapping or entry for the set.
  static bool StartSuitAudio(const std::string& setDefId);
  static void StopSuitAudio(const std::string& setDefId);
  static void PlaySuitAudio(Slot slot, CoreAudioSource* sound);
  // A mini-game level, or the party level "29837".
  static bool isMinigame();
  static bool isDen();

  void MStart() override { _instance = this; }
  void MOnDestroy() override {
    if (_instance.get() == this) _instance = nullptr;
  }

 private:
  inline static Engine::Ref<SuitAudioPlayer> _instance;
};
