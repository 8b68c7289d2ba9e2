/*
 * Builds each tween with one helper that reads and writes a Vector3 property through a pair of
 * Transform member pointers, so scale, moves, turn and bob differ only in property, goal and
 * timing. The three finite tweens pass their ease and optional id through a second helper; the two
 * endless ones first put the transform in a start pose, then set their own loops. With a null
 * target the public methods do nothing.
 */
#include "minigames/prizebox/SuperBoxTweens.h"

#include "engine/Transform.h"

namespace MiniGames::SuperBox {

namespace {

using SuperBoxRead = Engine::Vector3 (Engine::Transform::*)() const;
using SuperBoxWrite = void (Engine::Transform::*)(Engine::Vector3);

Engine::TweenPtr SuperBoxTween(Engine::Transform* target, SuperBoxRead read, SuperBoxWrite write, Engine::Vector3 to,
                               float seconds) {
  // The callbacks capture this Ref and not the raw pointer, since they run on later frames: a
  // transform that is gone reads as zero and takes no write.
  const Engine::Ref<Engine::Transform> ref(target);
  auto tween = Engine::Tween::To(
      [ref, read] {
        const Engine::Vector3 v = ref ? (ref.get()->*read)() : Engine::Vector3{};
        return Engine::TweenValue{{v.x, v.y, v.z, 0}};
      },
      [ref, write](const Engine::TweenValue& v) {
        if (Engine::Transform* t = ref.get()) (t->*write)(Engine::Vector3{v.v[0], v.v[1], v.v[2]});
      },
      Engine::TweenValue{{to.x, to.y, to.z, 0}}, 3, seconds);
  tween->SetTarget(target);
  return tween;
}

void SuperBoxTagged(const Engine::TweenPtr& tween, Engine::Ease ease, const Engine::TweenId& id) {
  tween->SetEase(ease);
  if (!id.IsNone()) tween->SetId(id);
}

}  // namespace

void SuperBoxTweens::Scale(Engine::Transform* target, Engine::Vector3 to, float seconds, Engine::Ease ease,
                           const Engine::TweenId& id) {
  if (target)
    SuperBoxTagged(SuperBoxTween(target, &Engine::Transform::localScale, &Engine::Transform::SetLocalScale, to, seconds),
                   ease, id);
}

void SuperBoxTweens::Move(Engine::Transform* target, Engine::Vector3 to, float seconds, Engine::Ease ease,
                          const Engine::TweenId& id) {
  if (target)
    SuperBoxTagged(SuperBoxTween(target, &Engine::Transform::position, &Engine::Transform::SetPosition, to, seconds), ease,
                   id);
}

void SuperBoxTweens::LocalMove(Engine::Transform* target, Engine::Vector3 to, float seconds, Engine::Ease ease,
                               const Engine::TweenId& id) {
  if (target)
    SuperBoxTagged(
        SuperBoxTween(target, &Engine::Transform::localPosition, &Engine::Transform::SetLocalPosition, to, seconds), ease,
        id);
}

void SuperBoxTweens::Spin(Engine::Transform* target, float seconds) {
  if (!target) return;
  // Zeroed first so that the sweep is one full turn, 0 to −360. Restart then jumps from −360 back
  // to 0, which is the same orientation, so the loop shows no seam.
  target->SetLocalEulerAngles({});
  auto tween = SuperBoxTween(target, &Engine::Transform::localEulerAngles, &Engine::Transform::SetLocalEulerAngles,
                             Engine::Vector3{0, -360, 0}, seconds);
  tween->SetEase(Engine::Ease::Linear).SetLoops(-1, Engine::LoopType::Restart);
}

void SuperBoxTweens::Bob(Engine::Transform* target, float delay) {
  if (!target) return;
  // Set before the delay runs, so a waiting card already stands at its top, y = 10. Yoyo plays
  // every second leg backwards, which makes a full cycle 2 s.
  target->SetLocalPosition({0, 10, 0});
  auto tween = SuperBoxTween(target, &Engine::Transform::localPosition, &Engine::Transform::SetLocalPosition,
                             Engine::Vector3{0, -10, 0}, 1);
  tween->SetEase(Engine::Ease::InOutSine).SetLoops(-1, Engine::LoopType::Yoyo).SetDelay(delay);
}

}  // namespace MiniGames::SuperBox
