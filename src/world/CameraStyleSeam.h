#pragma once
// What the player camera asks of the camera styles, without their classes: the classic look's
// style on the camera's object. The camera styles define it (world/camera/CameraStyleSeam.cpp).

namespace Engine {
class GameObject;
}

struct CameraStyleSeam {
  // Adds the classic style to the object unless it has one.
  static void EnsureClassicStyle(Engine::GameObject* camera);
};
