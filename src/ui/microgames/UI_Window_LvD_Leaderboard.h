#pragma once
// The light-versus-dark leaderboard window, least form: the values of each opening, in order;
// nothing opens or shows.
#include <cstdint>
#include <vector>

class UI_Window_LvD_Leaderboard {
 public:
  struct Opening {
    int32_t lightPoints = 0;
    int32_t darkPoints = 0;
    float progress = 0;
  };
  inline static std::vector<Opening> openings;

  static void OpenWindow(int32_t lightPoints, int32_t darkPoints, float progress) {
    openings.push_back({lightPoints, darkPoints, progress});
  }
};
