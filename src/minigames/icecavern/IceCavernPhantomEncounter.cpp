/*
 * Keeps a gate's phantoms in step with its state, which doubles as the index of the active
 * phantom; hit points given to the encounter go to that phantom.
 */
#include "minigames/icecavern/IceCavernPhantomEncounter.h"

#include "engine/GameObject.h"

namespace MiniGames::IceCavern {

void IceCavernPhantom::Init(IceCavernPhantomEncounterState initState) {
  state = initState;
  ++inits;
  // A phantom without a maximum gets 10; otherwise the last maximum is refilled.
  if (_maxHp == 0) _maxHp = 10;
  _hp = _maxHp;
}

void IceCavernPhantom::SetHp(int32_t hp, int32_t maxHp) {
  _hp = hp;
  _maxHp = maxHp;
}

void IceCavernPhantomEncounter::SetState(IceCavernPhantomEncounterState newState) {
  // Open (-1) wraps to 4294967295, above any index, so neither branch below runs and the phantoms
  // keep their visibility.
  const auto active = static_cast<uint32_t>(newState);
  for (size_t i = 0; i < phantoms.size(); ++i) {
    IceCavernPhantom* phantom = phantoms[i].get();
    if (!phantom) continue;
    if (i == active) {
      phantom->Init(newState);
      phantom->gameObject()->SetActive(true);
    } else if (i > active) {
      phantom->gameObject()->SetActive(false);
    }
  }
  state = newState;
}

IceCavernPhantom* IceCavernPhantomEncounter::GetActivePhantom() const {
  const auto index = static_cast<uint32_t>(state);
  return index < phantoms.size() ? phantoms[index].get() : nullptr;
}

void IceCavernPhantomEncounter::SetActivePhantomHp(int32_t hp, int32_t totalHp) {
  if (IceCavernPhantom* phantom = GetActivePhantom()) phantom->SetHp(hp, totalHp);
}

}  // namespace MiniGames::IceCavern
