#pragma once
// The ice cavern's cut-scenes, least form: the cut-scenes asked for (wave complete, results),
// the players-ready calls and the parts handed to the drone (hidden at once), in order; `IsPlaying` is what the
// test sets. No timeline plays, so nothing ends by itself: the intro's end is
// `OnStartingSequenceEnd`, which tells the game.
#include <cstdint>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
}

namespace MiniGames::IceCavern {

class IceCavernCutScenes : public ManagedBehaviour {
  KVRT_TYPE(IceCavernCutScenes, ManagedBehaviour, "MiniGames.IceCavern.IceCavernCutScenes")
  KVRT_MEMBERS(IceCavernCutScenes)

 public:
  IceCavernCutScenes() = default;
  IceCavernCutScenes(const IceCavernCutScenes& other) = default;

  bool IsPlaying() const { return _playing; }
  void OnPlayersReady() { ++playersReady; }
  void PlayCutSceneRoundComplete() { ++roundCompletes; }
  void PlayCutSceneResults() { ++results; }
  void TriggerFlyAway(Engine::GameObject* part);
  // The intro timeline's end hook: the game sends "ir".
  void OnStartingSequenceEnd();

  // Recorded.
  bool _playing = false;
  int32_t playersReady = 0;
  int32_t roundCompletes = 0;
  int32_t results = 0;
  std::vector<Engine::Ref<Engine::GameObject>> flyAways;
};

}  // namespace MiniGames::IceCavern
