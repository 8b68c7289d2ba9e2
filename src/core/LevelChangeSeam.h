#pragma once
// What a change of level asks of the room, the local avatar and the windows, without their
// classes: defined with them (actors/LevelChangeSeam.cpp).
#include <string>

struct LevelChangeSeam {
  // The room manager's start scene.
  static const std::string& StartScene();
  // Removes the local avatar, when there is one.
  static void DestroyLocalAvatar();
  // Closes every open window at once, without its animation, but those whose name `staysOpen`
  // keeps. Walks a copy of the table, which closing changes.
  static void CloseOpenWindows(bool (*staysOpen)(const std::string& windowName));
};
