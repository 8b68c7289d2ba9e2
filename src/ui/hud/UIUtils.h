#pragma once
// Shared widget helpers of the HUD layer, least form: playing a window's tween group.
#include <string>

namespace Engine {
class GameObject;
}

class UIUtils {
 public:
  // Plays the tween animators of `root` whose id is `id` (forward or backward, from the start
  // when `restart`).
  static void PlayTweenGroup(Engine::GameObject* root, const std::string& id, bool reversed, bool restart);
};
