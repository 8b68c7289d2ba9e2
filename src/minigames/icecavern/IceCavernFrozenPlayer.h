#pragma once
// The ice block a frozen player stands in, least form: the user name it froze, the taps it
// shook for and whether it broke; a broken block is destroyed 2.1 seconds later.
#include <cstdint>
#include <string>

#include "core/SceneBehaviour.h"

namespace MiniGames::IceCavern {

class IceCavernFrozenPlayer : public SceneBehaviour {
  KVRT_TYPE(IceCavernFrozenPlayer, SceneBehaviour, "MiniGames.IceCavern.IceCavernFrozenPlayer")

 public:
  IceCavernFrozenPlayer() = default;
  IceCavernFrozenPlayer(const IceCavernFrozenPlayer& other) = default;

  std::string frozenPlayerUsername;
  // Recorded.
  int32_t taps = 0;
  bool broken = false;

  void FreezePlayer(const std::string& userName) { frozenPlayerUsername = userName; }
  void OnTap() { ++taps; }
  void BreakIceCube();
};

}  // namespace MiniGames::IceCavern
