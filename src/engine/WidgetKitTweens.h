#pragma once
// Tweens of widget-kit records: a widget's colour, a texture's fill amount and a bar's value,
// each from its current value to the end over the duration, with the library's settings (ease,
// delay, callbacks) left to the caller. A tween is tied to its widget: once the widget is gone it
// reads and writes nothing. A missing widget gives none.
// Threads: main thread only.
#include "engine/Color.h"
#include "engine/Tween.h"

namespace Engine {
class UIProgressBar;
class UITexture;
class UIWidget;

class WidgetKitTweens {
 public:
  static TweenPtr Color(UIWidget* widget, Engine::Color end, float duration);
  static TweenPtr FillAmount(UITexture* texture, float end, float duration);
  // Through UIProgressBar::SetValue, so the bar's change list runs.
  static TweenPtr Value(UIProgressBar* bar, float end, float duration);
};

}  // namespace Engine
