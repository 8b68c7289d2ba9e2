#include "engine/UITweenAlpha.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/WidgetKit.h"

namespace Engine {

UIRect* UITweenAlpha::target() const {
  GameObject* go = gameObject();
  if (!go) return nullptr;
  if (UIRect* rect = go->GetComponent<UIRect>()) return rect;
  return go->GetComponentInChildren<UIRect>(true);
}

UITweenAlpha* UITweenAlpha::Begin(GameObject* object, float seconds, float alpha) {
  if (!object) return nullptr;
  UITweenAlpha* tween = object->GetComponent<UITweenAlpha>();
  if (!tween) tween = object->AddComponent<UITweenAlpha>();
  UIRect* rect = tween->target();
  tween->from = rect ? rect->alpha() : 1;
  tween->to = alpha;
  tween->duration = seconds;
  tween->elapsed_ = 0;
  tween->SetEnabled(true);
  return tween;
}

void UITweenAlpha::Update() {
  const float dt = Time::deltaTime();
  if (std::isfinite(dt)) elapsed_ += dt;
  const float f = duration > 0 ? std::clamp(elapsed_ / duration, 0.0f, 1.0f) : 1.0f;
  if (UIRect* rect = target()) rect->SetAlpha(from + (to - from) * f);
  if (f < 1) return;
  SetEnabled(false);
  onFinished();
}

}  // namespace Engine
