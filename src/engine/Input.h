#pragma once
// Touches on the device's screen (DeviceFacts::touchCount).
namespace Engine {

class Input {
 public:
  static int touchCount();
  static void SetTouchCount(int count);
};

}  // namespace Engine
