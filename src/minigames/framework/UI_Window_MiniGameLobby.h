#pragma once
// The mini-game lobby window, least form: whether it exists (a plain value its opener sets) and
// how often it was told not to leave the lobby when it closes.
#include <cstdint>

class UI_Window_MiniGameLobby {
 public:
  inline static bool exists = false;
  inline static int32_t leaveOverrides = 0;
  static void OverrideLeaveLobbyOnClose() { ++leaveOverrides; }
};
