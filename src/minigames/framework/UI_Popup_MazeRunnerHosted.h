#pragma once
// The popup that a hosted forest run is waiting, least form: the closings asked of it, counted,
// and the lobby ids it was opened for, in order.
#include <cstdint>
#include <vector>

class UI_Popup_MazeRunnerHosted {
 public:
  inline static int32_t closings = 0;
  inline static std::vector<int32_t> openings;
  static void CloseWindow() { ++closings; }
  static void OpenWindow(int32_t lobbyId) { openings.push_back(lobbyId); }
};
