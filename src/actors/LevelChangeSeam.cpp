/*
 * Gives the level change code its start scene, the removal of the local avatar and the closing of
 * windows, by forwarding to the classes that own them.
 */
#include "core/LevelChangeSeam.h"

#include <vector>

#include "actors/Avatar_Local.h"
#include "engine/Object.h"
#include "ui/framework/UI_Window.h"
#include "world/RoomManager.h"

const std::string& LevelChangeSeam::StartScene() { return RoomManager::startScene; }

void LevelChangeSeam::DestroyLocalAvatar() { Avatar_Local::DestroyInstance(); }

void LevelChangeSeam::CloseOpenWindows(bool (*staysOpen)(const std::string& windowName)) {
  // Loops over a copy, so windows that leave the list while closing cannot disturb the iteration;
  // the handle check skips those already destroyed.
  const std::vector<Engine::Ref<UI_Window>> windows = UI_Window::Windows();
  for (const Engine::Ref<UI_Window>& w : windows) {
    if (!w || staysOpen(w->name())) continue;
    w->Close(true, false);
  }
}
