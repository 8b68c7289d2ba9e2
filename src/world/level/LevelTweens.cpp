/*
 * Builds tweens that read a transform's local value and write the interpolated one back. The three
 * vector functions differ only in the getter and setter they hand to `VectorTween`; `LocalMoveY`
 * has its own pair because it drives a single component. The caller receives the tween and can
 * configure it further.
 */
#include "world/level/LevelTweens.h"

#include "engine/Transform.h"

namespace LevelTweens {
namespace {

template <class Get, class Set>
Engine::TweenPtr VectorTween(Engine::Transform* target, Engine::Vector3 to, float seconds, Engine::Ease ease, Get get, Set set) {
  // The lambdas outlive this call, so they hold a checked reference instead of the raw pointer.
  const Engine::Ref<Engine::Transform> t(target);
  auto tween = Engine::Tween::To(
      [t, get]() {
        Engine::TweenValue v;
        if (t) {
          const Engine::Vector3 p = get(*t);
          v.v[0] = p.x, v.v[1] = p.y, v.v[2] = p.z;
        }
        return v;
      },
      [t, set](const Engine::TweenValue& v) {
        if (t) set(*t, Engine::Vector3(v.v[0], v.v[1], v.v[2]));
      },
      Engine::TweenValue{{to.x, to.y, to.z, 0}}, 3, seconds);
  tween->SetTarget(target);
  // `Unset` leaves the tween with the ease it was created with.
  if (ease != Engine::Ease::Unset) tween->SetEase(ease);
  return tween;
}

}  // namespace

Engine::TweenPtr LocalMoveY(Engine::Transform* target, float y, float seconds, Engine::Ease ease) {
  const Engine::Ref<Engine::Transform> t(target);
  auto tween = Engine::Tween::To(
      [t]() {
        Engine::TweenValue v;
        if (t) v.v[0] = t->localPosition().y;
        return v;
      },
      [t](const Engine::TweenValue& v) {
        if (!t) return;
        // Reads the position afresh at each step, so x and z moved by other code in the meantime
        // survive; `LocalMove` would overwrite them.
        Engine::Vector3 p = t->localPosition();
        p.y = v.v[0];
        t->SetLocalPosition(p);
      },
      Engine::TweenValue{{y, 0, 0, 0}}, 1, seconds);
  tween->SetTarget(target);
  if (ease != Engine::Ease::Unset) tween->SetEase(ease);
  return tween;
}

Engine::TweenPtr LocalMove(Engine::Transform* target, Engine::Vector3 to, float seconds, Engine::Ease ease) {
  return VectorTween(target, to, seconds, ease, [](const Engine::Transform& t) { return t.localPosition(); },
                [](Engine::Transform& t, Engine::Vector3 v) { t.SetLocalPosition(v); });
}

Engine::TweenPtr LocalScale(Engine::Transform* target, Engine::Vector3 to, float seconds, Engine::Ease ease) {
  return VectorTween(target, to, seconds, ease, [](const Engine::Transform& t) { return t.localScale(); },
                [](Engine::Transform& t, Engine::Vector3 v) { t.SetLocalScale(v); });
}

// The angles run as three separate numbers: a component read as 350 with a target of 10 changes by
// -340, not by 20.
Engine::TweenPtr LocalEuler(Engine::Transform* target, Engine::Vector3 to, float seconds, Engine::Ease ease) {
  return VectorTween(target, to, seconds, ease, [](const Engine::Transform& t) { return t.localEulerAngles(); },
                [](Engine::Transform& t, Engine::Vector3 v) { t.SetLocalEulerAngles(v); });
}

}  // namespace LevelTweens
