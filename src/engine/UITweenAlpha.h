#pragma once
// The kit's alpha tweener: while enabled it moves the alpha of the kit rectangle on its object
// (or, failing that, the first among its children) from `from` to `to` over `duration` seconds of
// game time, then disables itself and runs `onFinished`.
#include "engine/Behaviour.h"
#include "engine/Delegate.h"

namespace Engine {

class GameObject;
class UIRect;

class UITweenAlpha final : public Behaviour {
  KVRT_TYPE(UITweenAlpha, Behaviour, "Engine.UITweenAlpha")

 public:
  UITweenAlpha() = default;
  UITweenAlpha(const UITweenAlpha& other)
      : Behaviour(other), from(other.from), to(other.to), duration(other.duration) {}
  // Starts a tween from the current alpha to `alpha` on `object` (made when missing).
  static UITweenAlpha* Begin(GameObject* object, float duration, float alpha);
  float from = 1, to = 1;
  float duration = 1;
  Delegate<void()> onFinished;
  // The rectangle tweened: on the object, else among its children.
  UIRect* target() const;

 protected:
  void Update() override;

 private:
  float elapsed_ = 0;
};

}  // namespace Engine
