#include "engine/AnimationStage.h"

#include <vector>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace Engine {

namespace {
// One component failing is logged; the others still run. Walks a snapshot so that callbacks may
// enable, disable or destroy any of them.
template <class T, class Fn>
void RunEach(const std::vector<T*>& live, std::vector<Ref<T>>& snapshot, Fn&& fn) {
  snapshot.assign(live.begin(), live.end());
  for (const Ref<T>& r : snapshot) {
    T* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    try {
      fn(*c);
    } catch (...) {
      Debug::LogException(std::current_exception(), c);
    }
  }
  snapshot.clear();
}
}  // namespace

void AnimationStage::Run() {
  static std::vector<Ref<Animator>> animators;  // reused: no allocation per frame once grown
  static std::vector<Ref<Animation>> animations;
  const float dt = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
  RunEach(Animator::All(), animators, [&](Animator& a) {
    a.Update(a.updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : dt);
  });
  RunEach(Animation::All(), animations, [&](Animation& a) { a.Step(dt); });
}

}  // namespace Engine
