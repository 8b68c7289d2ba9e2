#pragma once
// Alpha fades of canvas groups and graphics on the tween library, in real time. A new fade of a
// target first kills the target's running fades (the old completion never runs).
#include <functional>

namespace Engine {
class CanvasGroup;
class Graphic;
}  // namespace Engine

class CanvasFade {
 public:
  static void Fade(Engine::CanvasGroup* group, float to, float seconds, std::function<void()> done = nullptr);
  static void Fade(Engine::Graphic* graphic, float to, float seconds, std::function<void()> done = nullptr);
  // Kills the target's fades without completing them.
  static void Stop(Engine::CanvasGroup* group);
  static void Stop(Engine::Graphic* graphic);
};
