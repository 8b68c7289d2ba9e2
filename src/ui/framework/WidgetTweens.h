#pragma once
// Tweens the generic widgets share: a scale from one value to another along a curve or an easing,
// and a local x move. Each tween is tied to its transform and stops being applied once the
// transform is gone.
#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/Tween.h"

namespace Engine {
class AnimationCurve;
class Graphic;
class Transform;
}  // namespace Engine

class WidgetTweens {
 public:
  static Engine::TweenPtr ScaleFromTo(Engine::Transform* target, Engine::Vector3 from, Engine::Vector3 to,
                                      float duration, const Engine::AnimationCurve& curve);
  static Engine::TweenPtr ScaleFromTo(Engine::Transform* target, Engine::Vector3 from, Engine::Vector3 to,
                                      float duration, Engine::Ease ease);
  // Moves the local x to `x` over `duration` (at once for 0).
  static Engine::TweenPtr LocalMoveX(Engine::Transform* target, float x, float duration, Engine::Ease ease);
  // Moves the world position to `position` (at once for 0).
  static Engine::TweenPtr Move(Engine::Transform* target, Engine::Vector3 position, float duration, Engine::Ease ease);
  // Moves the local y to `y` (at once for 0).
  static Engine::TweenPtr LocalMoveY(Engine::Transform* target, float y, float duration, Engine::Ease ease);
  // Tweens a canvas graphic's colour to `color` over `duration` (at once for 0).
  static Engine::TweenPtr GraphicColor(Engine::Graphic* target, Engine::Color color, float duration, Engine::Ease ease);
};
