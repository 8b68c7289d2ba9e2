#pragma once
// The "UI Root" of the widget-kit windows, built in code until scene data arrive through the
// bundles: "UI Root/Camera/" with the layers "Windows", "Non-Windows" and "Keyboard", and
// "UI Root/CameraPopups/Popups", each layer carrying a window stack with the default depths.
// The root is kept across scene loads.
namespace Engine {
class GameObject;
}

class UiRoot {
 public:
  // The existing root, or a new one.
  static Engine::GameObject* Build();
};
