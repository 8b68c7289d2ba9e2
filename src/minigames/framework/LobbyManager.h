#pragma once
// The mini-game lobbies, least form: the run lobby the player waits in (`MyLobbyInfo`, none
// outside one), set by the code that joins it; the room manager clears it when the server
// confirms the leave. `ShowLeaveConfirm` keeps the last action asked for (answering yes is
// `ConfirmLeave`) and counts the asks with the join text and with the leave text.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "model/LobbyInfo.h"

class LobbyManager {
 public:
  inline static std::shared_ptr<LobbyInfo> MyLobbyInfo;

  inline static std::function<void()> pendingLeaveAction;
  inline static int32_t leaveConfirms = 0, joinConfirms = 0;
  static void ShowLeaveConfirm(bool joinText, std::function<void()> action) {
    ++(joinText ? joinConfirms : leaveConfirms);
    pendingLeaveAction = std::move(action);
  }
  static void ConfirmLeave() {
    if (auto action = std::exchange(pendingLeaveAction, nullptr)) action();
  }
};
