/*
 * Builds tweens for scale, position and graphic colour from a getter, a setter and an end value of
 * one to four channels. The getters and setters hold a Ref to the target and test it at each call,
 * so a tween that outlives its target does nothing. A null target gives a null tween; the moves
 * and the colour change also return null for a duration of zero or less, after applying the end
 * value at once, so callers must check the result before chaining on it.
 */
#include "ui/framework/WidgetTweens.h"

#include "engine/AnimationCurve.h"
#include "engine/CanvasGraphic.h"
#include "engine/Transform.h"

namespace {

// The channel order r, g, b, a must match the order in which GraphicColor's setter reads them
// back.
Engine::TweenValue ColorValue(const Engine::Color& c) {
  Engine::TweenValue v;
  v.v[0] = c.r;
  v.v[1] = c.g;
  v.v[2] = c.b;
  v.v[3] = c.a;
  return v;
}

Engine::TweenPtr WidgetScaleTween(Engine::Transform* target, Engine::Vector3 from, Engine::Vector3 to, float duration) {
  if (target == nullptr) return nullptr;
  Engine::Ref<Engine::Transform> t = target;
  // Applied right away, so the target shows the starting scale before the first update and the
  // getter reads it as the start.
  t->SetLocalScale(from);
  auto get = [t] {
    Engine::TweenValue v;
    if (t) {
      const Engine::Vector3 s = t->localScale();
      v.v[0] = s.x, v.v[1] = s.y, v.v[2] = s.z;
    }
    return v;
  };
  auto set = [t](const Engine::TweenValue& v) {
    if (t) t->SetLocalScale({v.v[0], v.v[1], v.v[2]});
  };
  Engine::TweenValue end;
  end.v[0] = to.x, end.v[1] = to.y, end.v[2] = to.z;
  // The 3 is the number of channels in use: x, y and z.
  Engine::TweenPtr tween = Engine::Tween::To(get, set, end, 3, duration);
  tween->SetTarget(target);
  return tween;
}

}  // namespace

Engine::TweenPtr WidgetTweens::ScaleFromTo(Engine::Transform* target, Engine::Vector3 from, Engine::Vector3 to,
                                           float duration, const Engine::AnimationCurve& curve) {
  Engine::TweenPtr tween = WidgetScaleTween(target, from, to, duration);
  // The tween is null when the target was null.
  if (tween) tween->SetEase(curve);
  return tween;
}

Engine::TweenPtr WidgetTweens::ScaleFromTo(Engine::Transform* target, Engine::Vector3 from, Engine::Vector3 to,
                                           float duration, Engine::Ease ease) {
  Engine::TweenPtr tween = WidgetScaleTween(target, from, to, duration);
  if (tween) tween->SetEase(ease);
  return tween;
}

namespace {

// A tween of one local axis (0 x, 1 y) of the target.
Engine::TweenPtr WidgetTweensLocalAxis(Engine::Transform* target, int axis, float value, float duration, Engine::Ease ease) {
  if (target == nullptr) return nullptr;
  // With no time to run, the axis is set directly and there is no tween to return.
  if (duration <= 0) {
    Engine::Vector3 p = target->localPosition();
    p[axis] = value;
    target->SetLocalPosition(p);
    return nullptr;
  }
  Engine::Ref<Engine::Transform> t = target;
  auto get = [t, axis] {
    Engine::TweenValue v;
    if (t) v.v[0] = t->localPosition()[axis];
    return v;
  };
  auto set = [t, axis](const Engine::TweenValue& v) {
    if (!t) return;
    // The position is read anew at each step and only one axis replaced, so an X and a Y tween can
    // run on the same target together. From (1, 2, 3), an X step to 5 gives (5, 2, 3).
    Engine::Vector3 p = t->localPosition();
    p[axis] = v.v[0];
    t->SetLocalPosition(p);
  };
  Engine::TweenValue end;
  end.v[0] = value;
  Engine::TweenPtr tween = Engine::Tween::To(get, set, end, 1, duration);
  tween->SetTarget(target).SetEase(ease);
  return tween;
}

}  // namespace

Engine::TweenPtr WidgetTweens::LocalMoveX(Engine::Transform* target, float x, float duration, Engine::Ease ease) {
  return WidgetTweensLocalAxis(target, 0, x, duration, ease);
}

Engine::TweenPtr WidgetTweens::LocalMoveY(Engine::Transform* target, float y, float duration, Engine::Ease ease) {
  return WidgetTweensLocalAxis(target, 1, y, duration, ease);
}

Engine::TweenPtr WidgetTweens::Move(Engine::Transform* target, Engine::Vector3 position, float duration,
                                    Engine::Ease ease) {
  if (target == nullptr) return nullptr;
  if (duration <= 0) {
    // This works on the world position, unlike LocalMoveX and LocalMoveY, which move relative to
    // the parent.
    target->SetPosition(position);
    return nullptr;
  }
  Engine::Ref<Engine::Transform> t = target;
  auto get = [t] {
    Engine::TweenValue v;
    if (t) {
      const Engine::Vector3 p = t->position();
      v.v[0] = p.x;
      v.v[1] = p.y;
      v.v[2] = p.z;
    }
    return v;
  };
  auto set = [t](const Engine::TweenValue& v) {
    if (t) t->SetPosition({v.v[0], v.v[1], v.v[2]});
  };
  Engine::TweenValue end;
  end.v[0] = position.x;
  end.v[1] = position.y;
  end.v[2] = position.z;
  Engine::TweenPtr tween = Engine::Tween::To(get, set, end, 3, duration);
  tween->SetTarget(target).SetEase(ease);
  return tween;
}

Engine::TweenPtr WidgetTweens::GraphicColor(Engine::Graphic* target, Engine::Color color, float duration, Engine::Ease ease) {
  if (target == nullptr) return nullptr;
  // As with the moves, a duration of zero or less sets the colour now and returns no tween.
  if (duration <= 0) {
    target->color = color;
    return nullptr;
  }
  Engine::Ref<Engine::Graphic> g = target;
  auto get = [g] {
    Engine::TweenValue v;
    if (g) v = ColorValue(g->color);
    return v;
  };
  auto set = [g](const Engine::TweenValue& v) {
    if (g) g->color = Engine::Color(v.v[0], v.v[1], v.v[2], v.v[3]);
  };
  // Four channels are animated, so alpha changes along with the colour; to keep it, pass the
  // current alpha in the target colour.
  Engine::TweenPtr tween = Engine::Tween::To(get, set, ColorValue(color), 4, duration);
  tween->SetTarget(target).SetEase(ease);
  return tween;
}
