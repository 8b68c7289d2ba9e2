#pragma once
// Scene helpers of the game's shared utilities: switching an object's active flag only when it
// differs, and colours from 0-255 components.
#include <cstdint>

#include "engine/Color.h"

namespace Engine {
class GameObject;
}

class SharedUtils {
 public:
  // Sets the object's own active flag when it exists and differs.
  static void SetActiveUI(Engine::GameObject* inObject, bool inActive);
  // Each component divided by 255.
  static Engine::Color SetColor(int32_t r, int32_t g, int32_t b, int32_t a);
};
