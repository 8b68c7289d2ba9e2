#pragma once
// The mini-game lobbies, least form: the run lobby the player waits in (`MyLobbyInfo`, none
// outside one), set by the code that joins it; the room manager clears it when the server
// confirms the leave.
#include <memory>

#include "minigames/framework/LobbyInfo.h"

class LobbyManager {
 public:
  inline static std::shared_ptr<LobbyInfo> MyLobbyInfo;
};
