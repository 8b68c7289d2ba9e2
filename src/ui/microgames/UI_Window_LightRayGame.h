#pragma once
// The light-ray game window, least form: whether it exists, a plain value its opener sets
// (`exists`), and the turret and state record of its last opening, which opens nothing.
#include <memory>

class LightRayGame_Turret;
struct RoomEventData_LvDMinigameState;

class UI_Window_LightRayGame {
 public:
  inline static bool exists = false;
  inline static LightRayGame_Turret* openedTurret = nullptr;
  inline static std::shared_ptr<const RoomEventData_LvDMinigameState> openedState;
  inline static int openCount = 0;

  static void OpenWindow(LightRayGame_Turret* turret, std::shared_ptr<const RoomEventData_LvDMinigameState> state) {
    openedTurret = turret;
    openedState = std::move(state);
    ++openCount;
  }
  static void ResetForTesting() {
    exists = false;
    openedTurret = nullptr;
    openedState = nullptr;
    openCount = 0;
  }
};
