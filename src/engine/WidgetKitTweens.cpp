/*
 * Builds tweens whose getter and setter capture a `Ref` to the widget and test it on each call, so
 * a tween can outlive its widget. Single floats go through `FloatTween` in component 0, while a
 * colour fills four components. Each builder returns null for a null widget, so callers must check
 * the result before chaining settings.
 */
#include "engine/WidgetKitTweens.h"

#include "engine/WidgetKit.h"
#include "engine/WidgetKitInput.h"

namespace Engine {

namespace {

// A one-component tween of a float the accessor reaches on a live widget.
template <class W, class Get, class Set>
TweenPtr FloatTween(W* widget, float end, float duration, Get get, Set set) {
  if (!widget) return nullptr;
  Ref<W> ref = widget;
  TweenValue to;
  to.v[0] = end;
  TweenPtr tween = Tween::To(
      [ref, get] {
        TweenValue v;
        // With the widget gone, the getter hands back a default `TweenValue`.
        if (ref) v.v[0] = get(*ref);
        return v;
      },
      [ref, set](const TweenValue& v) {
        if (ref) set(*ref, v.v[0]);
      },
      to, 1, duration);
  tween->SetTarget(widget);
  return tween;
}

}  // namespace

TweenPtr WidgetKitTweens::Color(UIWidget* widget, Engine::Color end, float duration) {
  if (!widget) return nullptr;
  Ref<UIWidget> ref = widget;
  const TweenValue to{{end.r, end.g, end.b, end.a}};
  TweenPtr tween = Tween::To(
      [ref] {
        TweenValue v;
        if (ref) v = TweenValue{{ref->color.r, ref->color.g, ref->color.b, ref->color.a}};
        return v;
      },
      [ref](const TweenValue& v) {
        if (ref) ref->color = Engine::Color(v.v[0], v.v[1], v.v[2], v.v[3]);
      },
      to, 4, duration);
  tween->SetTarget(widget);
  return tween;
}

TweenPtr WidgetKitTweens::FillAmount(UITexture* texture, float end, float duration) {
  return FloatTween(
      texture, end, duration, [](const UITexture& t) { return t.fillAmount; },
      [](UITexture& t, float v) { t.fillAmount = v; });
}

// `SetValue` clamps, so a tween towards 1.5 stops changing the bar, and stops running its
// listeners, once the bar reaches 1.
TweenPtr WidgetKitTweens::Value(UIProgressBar* bar, float end, float duration) {
  return FloatTween(
      bar, end, duration, [](const UIProgressBar& b) { return b.value(); },
      [](UIProgressBar& b, float v) { b.SetValue(v); });
}

}  // namespace Engine
