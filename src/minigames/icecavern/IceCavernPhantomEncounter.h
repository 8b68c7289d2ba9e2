#pragma once
// The gates of the ice cavern and their phantoms, least form: an encounter keeps its id, its
// phantoms in order and its state (the index of its active phantom, `Open` for none); setting a
// state shows the phantom of that index and hides those after it. A phantom records the hit
// points it was given, the attacks and the coin counts it was told to show, and its `Init`s.
#include <cstdint>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"

namespace MiniGames::IceCavern {

enum class IceCavernPhantomEncounterState : int32_t { FirstEncounter = 0, SecondEncounter = 1, ThirdEncounter = 2, Open = -1 };

class IceCavernPhantom : public SceneBehaviour {
  KVRT_TYPE(IceCavernPhantom, SceneBehaviour, "MiniGames.IceCavern.IceCavernPhantom")

 public:
  IceCavernPhantom() = default;
  IceCavernPhantom(const IceCavernPhantom& other) = default;

  IceCavernPhantomEncounterState state = IceCavernPhantomEncounterState::FirstEncounter;
  int32_t _hp = 0;
  int32_t _maxHp = 0;
  // Recorded: `Init`s, attacks ordered, coin counts shown, in call order.
  int32_t inits = 0;
  int32_t attacks = 0;
  std::vector<int32_t> coinsShown;

  void Init(IceCavernPhantomEncounterState initState);
  void SetHp(int32_t hp, int32_t maxHp);
  void AttackPlayers() { ++attacks; }
  void ShowCoinsEarned(int32_t coins) { coinsShown.push_back(coins); }
};

class IceCavernPhantomEncounter : public SceneBehaviour {
  KVRT_TYPE(IceCavernPhantomEncounter, SceneBehaviour, "MiniGames.IceCavern.IceCavernPhantomEncounter")

 public:
  IceCavernPhantomEncounter() = default;
  IceCavernPhantomEncounter(const IceCavernPhantomEncounter& other) = default;

  std::string id;
  std::vector<Engine::Ref<IceCavernPhantom>> phantoms;
  IceCavernPhantomEncounterState state = IceCavernPhantomEncounterState::FirstEncounter;

  void SetState(IceCavernPhantomEncounterState newState);
  // The phantom at index `state` when that index lies inside the list, else none.
  IceCavernPhantom* GetActivePhantom() const;
  void SetActivePhantomHp(int32_t hp, int32_t totalHp);
};

}  // namespace MiniGames::IceCavern
