#pragma once
// The missions window, least form: opened by name, with the mission it starts on (none: the
// window's own choice).
#include <string>

class UI_Window_Missions {
 public:
  static constexpr const char* _windowId = "UI_Window_Missions";
  static void OpenWindow(const std::string& startMissionDefId = {});
  inline static std::string lastStartMission;
};
