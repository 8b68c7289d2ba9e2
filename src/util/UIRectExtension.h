#pragma once
// The screen rectangle of a canvas element: its top-left and bottom-right world corners seen by
// the canvas's world camera (none for a screen overlay, where world units are pixels).
#include "util/ScreenRect.h"

namespace Engine {
class Canvas;
class RectTransform;
}  // namespace Engine

class UIRectExtension {
 public:
  static ScreenRect GetScreenRect(const Engine::RectTransform& rect, const Engine::Canvas& canvas);
};
