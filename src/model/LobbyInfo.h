#pragma once
// A waiting lobby of a multiplayer mini-game as the lobby replies describe it.
#include <cstdint>
#include <string>
#include <vector>

#include "net/wire/UsernameInfo.h"

class LobbyInfo {
 public:
  enum class LobbyOptions : int32_t { None = 0, BuddiesOnly = 1, PackOnly = 2 };

  int32_t id = 0;
  std::string miniGameDefId;
  UsernameInfo owner;
  int32_t maxPlayers = 0;
  std::vector<UsernameInfo> players;
  LobbyOptions options = LobbyOptions::None;

  bool HasOption(LobbyOptions flag) const {
    return (static_cast<int32_t>(options) & static_cast<int32_t>(flag)) != 0;
  }
};
