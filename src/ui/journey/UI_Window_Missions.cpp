#include "ui/journey/UI_Window_Missions.h"

#include "ui/framework/KVRTWindowManager.h"

void UI_Window_Missions::OpenWindow(const std::string& startMissionDefId) {
  lastStartMission = startMissionDefId;
  KVRTWindowManager::OpenWindow<KVRTWindow>(_windowId);
}
