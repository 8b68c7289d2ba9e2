/*
 * Refits a nested canvas every frame from its root's current size, so a resized root or changed
 * scale takes effect at the next Update.
 */
#include "ui/framework/OVNonRootCanvasScaler.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

void OVNonRootCanvasScaler::Update() {
  if (!_canvas) _canvas = GetComponent<Engine::Canvas>();
  Engine::Canvas* canvas = _canvas.get();
  if (!canvas || canvas->isRootCanvas()) return;
  const float s = _canvasScale;
  Engine::RectTransform* root = canvas->rootCanvas()->GetComponent<Engine::RectTransform>();
  Engine::RectTransform* own = GetComponent<Engine::RectTransform>();
  // A zero scale would divide by zero: the canvas keeps its last shape.
  if (!root || !own || s == 0) return;
  const Engine::Vector2 r = root->sizeDelta();
  transform()->SetLocalScale({s, s, s});
  // With a root width of 1920 and s = 0.5 the delta is 1920: stretched, 3840 wide, scaled back to
  // 1920.
  own->SetSizeDelta({-r.x * (1 - 1 / s), -r.y * (1 - 1 / s)});
}
